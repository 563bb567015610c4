#pragma once
// A page control without a tab strip: it shows one of its pages, or none.
#include <QWidget>

#include <vector>

namespace zobu {

class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    QWidget* addPage(const QString& name);
    const std::vector<QWidget*>& pages() const { return pages_; }
    // nullptr shows no page.
    void setActivePage(QWidget* page);
    QWidget* activePage() const { return active_; }

signals:
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QWidget*> pages_;
    QWidget* active_ = nullptr;
};

} // namespace zobu
