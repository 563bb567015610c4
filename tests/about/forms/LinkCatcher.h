#pragma once
// Catches the links the program hands to the desktop, by scheme, while it lives.
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <vector>

class LinkCatcher : public QObject {
    Q_OBJECT
public:
    explicit LinkCatcher(const QStringList& schemes);
    ~LinkCatcher() override;
    std::vector<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened.push_back(url); }

private:
    QStringList schemes_;
};
