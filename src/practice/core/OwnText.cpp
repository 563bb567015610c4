#include "practice/core/OwnText.h"

#include "admin/core/ConvertText.h"
#include "platform/core/ReadOnlyFile.h"
#include "wubi/core/FewestKeys.h"

#include <QList>

#include <fstream>

namespace zobu {

namespace fs = std::filesystem;

namespace {

// 理论码长 is measured over the first MiB of the text (half a million characters, a
// quarter of a second): a longer text is practised all the same.
constexpr std::size_t kMeasuredBytes = 1 << 20;

OwnText Measure(const fs::path& practiceText, std::uint64_t dropped, const ReadOnlyFile* codeTable)
{
    OwnText out;
    out.dropped = dropped;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(practiceText, ec);
    if (ec) {
        out.status = OwnTextStatus::Unreadable;
        return out;
    }
    out.characters = size / 2; // only double-byte characters are kept
    if (out.characters == 0) {
        out.status = OwnTextStatus::NoChinese;
        return out;
    }
    out.status = OwnTextStatus::Ready;
    if (codeTable) {
        std::string head(std::min<std::uintmax_t>(size, kMeasuredBytes), '\0');
        std::ifstream in(practiceText, std::ios::binary);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<std::size_t>(in.gcount()));
        const KeyPlan plan = FewestKeys(*codeTable, head);
        out.uncoded = plan.uncoded;
        out.fewestPerCharacter = plan.KeysPerCharacter();
    }
    return out;
}

} // namespace

fs::path OwnTextFile(const fs::path& folder)
{
    return folder / "OwnText.txt";
}

OwnText LoadOwnText(const fs::path& source, const fs::path& folder, const ReadOnlyFile* codeTable)
{
    // Converted beside the text of the last 载文, which it replaces only when it can be practised.
    const fs::path staged = folder / "OwnText.new";
    bool keepConverting = true;
    std::uint64_t dropped = 0;
    TConvertReport report;
    report.DroppedChanged = [&dropped](std::uint64_t n) { dropped = n; };
    OwnText loaded{OwnTextStatus::Unreadable};
    switch (ConvertText(source, staged, false, keepConverting, report, TOnInterrupt::KeepOld)) {
    case TConvertResult::Converted:
        loaded = Measure(staged, dropped, codeTable);
        break;
    case TConvertResult::NotText:
        loaded.status = OwnTextStatus::NotText;
        break;
    case TConvertResult::Failed:
        break;
    }
    std::error_code ec;
    if (loaded.status == OwnTextStatus::Ready)
        fs::rename(staged, OwnTextFile(folder), ec);
    if (ec)
        loaded.status = OwnTextStatus::Unreadable;
    fs::remove(staged, ec);
    return loaded;
}

OwnText LoadOwnText(const QString& text, const fs::path& folder, const ReadOnlyFile* codeTable)
{
    if (text.trimmed().isEmpty())
        return {OwnTextStatus::NoChinese};
    // Written as UTF-8 with its mark, so the conversion cannot take it for GBK. A
    // character beyond U+FFFF (which code page 936 lacks) becomes one replacement
    // character, so it is left out as one character, not as the bytes of its sequence.
    QString bmp;
    bmp.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        bmp.append(c > 0xFFFF ? QChar(QChar::ReplacementCharacter) : QChar(static_cast<char16_t>(c)));
    const fs::path source = folder / "Clipboard.txt";
    {
        std::ofstream out(source, std::ios::binary | std::ios::trunc);
        const QByteArray bytes = bmp.toUtf8();
        out.write("\xEF\xBB\xBF", 3);
        out.write(bytes.constData(), bytes.size());
        if (!out.flush())
            return {OwnTextStatus::Unreadable};
    }
    const OwnText loaded = LoadOwnText(source, folder, codeTable);
    std::error_code ec;
    fs::remove(source, ec);
    return loaded;
}

QString OwnTextMessage(const OwnText& text, const QString& sourceName)
{
    switch (text.status) {
    case OwnTextStatus::Unreadable:
        return QStringLiteral("无法读取“%1”，请检查它是否存在、能否打开。").arg(sourceName);
    case OwnTextStatus::NotText:
        return QStringLiteral("“%1”不是文本文件，不能载文练习。").arg(sourceName);
    case OwnTextStatus::NoChinese:
        return QStringLiteral("“%1”中没有可以练习的汉字。载文练习汉字和全角标点，英文字母、数字和半角符号略去不练。")
            .arg(sourceName);
    case OwnTextStatus::Ready:
        break;
    }
    if (text.dropped == 0 && text.uncoded == 0)
        return {};
    QString message = QStringLiteral("载文共 %1 字").arg(text.characters);
    if (text.fewestPerCharacter > 0)
        message += QStringLiteral("，理论码长 %1").arg(text.fewestPerCharacter, 0, 'f', 2);
    message += QStringLiteral("。");
    if (text.dropped > 0)
        message += QStringLiteral("略去 %1 个不能练习的字符（换行、空格、英文字母、数字、半角符号和国标以外的字符）。")
                       .arg(text.dropped);
    if (text.uncoded > 0)
        message += QStringLiteral("%1 个字在码表中没有编码，不计入理论码长。").arg(text.uncoded);
    return message;
}

bool MostlyLeftOut(const OwnText& text)
{
    return text.dropped > text.characters;
}

} // namespace zobu
