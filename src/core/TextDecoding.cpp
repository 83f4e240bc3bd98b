#include "core/TextDecoding.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace {

using Encoding = QStringConverter::Encoding;

struct ByteOrder {
    Encoding encoding;
    qsizetype markLength; // 0 when told by the zero bytes of a document without a mark
};

// The Unicode form told by the bytes themselves: a byte-order mark, or, without one, the zero bytes
// that UTF-16 and UTF-32 put beside the ASCII character ('<' or a space) a document starts with.
// No ASCII-based encoding has zero bytes in text, so a document without them is not UTF-16/32.
std::optional<ByteOrder> byteOrderOf(QByteArrayView b)
{
    const auto startsWith = [b](const char* prefix, qsizetype n) {
        return b.size() >= n && std::memcmp(b.data(), prefix, size_t(n)) == 0;
    };
    if (startsWith("\xEF\xBB\xBF", 3))
        return ByteOrder{Encoding::Utf8, 3};
    if (startsWith("\xFF\xFE\0\0", 4)) // before UTF-16 LE, whose mark it begins with
        return ByteOrder{Encoding::Utf32LE, 4};
    if (startsWith("\0\0\xFE\xFF", 4))
        return ByteOrder{Encoding::Utf32BE, 4};
    if (startsWith("\xFF\xFE", 2))
        return ByteOrder{Encoding::Utf16LE, 2};
    if (startsWith("\xFE\xFF", 2))
        return ByteOrder{Encoding::Utf16BE, 2};
    if (b.size() >= 4 && b[0] && !b[1] && !b[2] && !b[3])
        return ByteOrder{Encoding::Utf32LE, 0};
    if (b.size() >= 4 && !b[0] && !b[1] && !b[2] && b[3])
        return ByteOrder{Encoding::Utf32BE, 0};
    if (b.size() >= 2 && b[0] && !b[1])
        return ByteOrder{Encoding::Utf16LE, 0};
    if (b.size() >= 2 && !b[0] && b[1])
        return ByteOrder{Encoding::Utf16BE, 0};
    return std::nullopt;
}

QString nameOf(Encoding encoding)
{
    return QString::fromLatin1(QStringConverter::nameForEncoding(encoding));
}

QByteArray decodeUnicode(const QByteArray& bytes, ByteOrder order)
{
    if (order.encoding == Encoding::Utf8)
        return bytes.sliced(order.markLength);
    QStringDecoder decoder(order.encoding); // skips the mark
    return QString(decoder.decode(bytes)).toUtf8();
}

// The encoding named in the XML declaration, or empty.
QString declaredEncoding(const QByteArray& bytes)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml\s[^>]*?\bencoding\s*=\s*["']([^"']+)["'])"));
    const QString head = QString::fromLatin1(bytes.first(std::min<qsizetype>(bytes.size(), 512)));
    return declaration.match(head).captured(1);
}

// Labels that documents use for a smaller character set than they really hold: GB2312 pages carry
// GBK characters, and "ISO-8859-1" or ASCII pages carry Windows-1252 quotes and dashes. Decoding with
// the superset, as browsers do, loses nothing.
QByteArray supersetOf(const QByteArray& label)
{
    static const QByteArrayList gbk{"gb2312", "gb_2312", "gb_2312-80", "csgb2312", "euc-cn", "x-euc-cn",
                                    "gbk", "x-gbk", "cp936", "ms936", "windows-936", "chinese",
                                    "iso-ir-58", "csiso58gb231280"};
    static const QByteArrayList latin{"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "l1",
                                      "us-ascii", "ascii", "cp819", "ibm819"};
    if (gbk.contains(label))
        return "GB18030";
    if (latin.contains(label))
        return "windows-1252";
    return label;
}

struct IconvCloser {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};
using Iconv = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

// glibc's converters cover a few encodings that ICU leaves out (ISO-8859-16, VISCII, ARMSCII-8 ...).
// A byte that does not convert becomes U+FFFD.
std::optional<QByteArray> iconvToUtf8(const QByteArray& bytes, const QByteArray& label)
{
    const iconv_t handle = iconv_open("UTF-8", label.constData());
    if (handle == iconv_t(-1))
        return std::nullopt;
    const Iconv cd(handle);
    QByteArray out(bytes.size() * 2 + 64, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    qsizetype written = 0;
    for (;;) {
        char* to = out.data() + written;
        size_t toLeft = size_t(out.size() - written);
        const bool atEnd = inLeft == 0;
        const size_t result = atEnd ? iconv(cd.get(), nullptr, nullptr, &to, &toLeft) // ends a shift state
                                    : iconv(cd.get(), &in, &inLeft, &to, &toLeft);
        const int error = errno;
        written = out.size() - qsizetype(toLeft);
        if (result == size_t(-1) && error == E2BIG) {
            out.resize(out.size() * 2);
        } else if (result == size_t(-1) && !atEnd) { // EILSEQ, or a sequence cut off at the end
            out.resize(std::max(out.size(), written + 3));
            std::memcpy(out.data() + written, "\xEF\xBF\xBD", 3);
            written += 3;
            ++in;
            --inLeft;
        } else if (atEnd) {
            break;
        }
    }
    out.truncate(written);
    return out;
}

// The bytes decoded from the named encoding, or nullopt when the name cannot be used for them.
std::optional<QByteArray> decodeNamed(const QByteArray& bytes, const QString& name)
{
    const QByteArray label = supersetOf(name.trimmed().toLower().toLatin1());
    if (label == "utf-8" || label == "utf8")
        return bytes;
    // Without zero bytes (see byteOrderOf) the document is not in any of these, whatever it says.
    if (label.startsWith("utf-16") || label.startsWith("utf-32") || label.startsWith("ucs-")
        || label.startsWith("unicode"))
        return std::nullopt;
    QStringDecoder decoder(label.constData());
    if (decoder.isValid())
        return QString(decoder.decode(bytes)).toUtf8();
    return iconvToUtf8(bytes, label);
}

} // namespace

QByteArray xmlBytesToUtf8(const QByteArray& bytes, const QString& httpCharset)
{
    EncodingChoice unused;
    return xmlBytesToUtf8(bytes, httpCharset, unused);
}

QByteArray xmlBytesToUtf8(const QByteArray& bytes, const QString& httpCharset, EncodingChoice& choice)
{
    using Source = EncodingChoice::Source;
    if (const auto order = byteOrderOf(bytes)) {
        choice = {nameOf(order->encoding), Source::ByteOrder};
        return decodeUnicode(bytes, *order);
    }
    for (const auto& [name, source] : {std::pair(httpCharset, Source::HttpCharset),
                                       std::pair(declaredEncoding(bytes), Source::Declaration)}) {
        if (name.trimmed().isEmpty())
            continue;
        if (auto decoded = decodeNamed(bytes, name)) {
            choice = {name.trimmed(), source};
            return *std::move(decoded);
        }
    }
    choice = {QStringLiteral("UTF-8"), Source::Default};
    return bytes;
}

QString charsetFromContentType(const QByteArray& contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray& part = parts[i];
        const qsizetype equals = part.indexOf('=');
        if (equals < 0 || part.first(equals).trimmed().compare("charset", Qt::CaseInsensitive) != 0)
            continue;
        QByteArray value = part.sliced(equals + 1).trimmed();
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.sliced(1, value.size() - 2).trimmed();
        return QString::fromLatin1(value);
    }
    return QString();
}
