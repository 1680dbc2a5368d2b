#include "core/cp932.h"

#include <iconv.h>

#include <QStringList>
#include <cerrno>
#include <vector>

namespace {

// Converts with iconv; a character that has no counterpart becomes "?" rather
// than cutting the text short.
QByteArray convert(const char* to, const char* from, const QByteArray& in, const QByteArray& bad) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    QByteArray out;
    std::vector<char> buf(4096);
    char* src = const_cast<char*>(in.constData());
    size_t left = static_cast<size_t>(in.size());
    while (left > 0) {
        char* dst = buf.data();
        size_t room = buf.size();
        size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf.data(), static_cast<qsizetype>(dst - buf.data()));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: skip one byte of the input and mark it.
            out.append(bad);
            ++src;
            --left;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

namespace cp932 {

QByteArray encode(const QString& text) {
    // UTF-16 input, so a bad character skips one code unit: step by 2 bytes.
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return text.toLatin1();
    QByteArray out;
    std::vector<char> buf(4096);
    char* src = const_cast<char*>(utf8.constData());
    size_t left = static_cast<size_t>(utf8.size());
    while (left > 0) {
        char* dst = buf.data();
        size_t room = buf.size();
        size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf.data(), static_cast<qsizetype>(dst - buf.data()));
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // Skip the whole UTF-8 sequence of the character that has no counterpart.
            out.append('?');
            do {
                ++src;
                --left;
            } while (left > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80);
        }
    }
    iconv_close(cd);
    return out;
}

QString decode(const QByteArray& bytes) {
    return QString::fromUtf8(convert("UTF-8", "CP932", bytes, QByteArrayLiteral("?")));
}

bool canEncode(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x80) return decode(encode(text)) == text;
    }
    return true;
}

QByteArray encodeLines(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) {
        out += encode(l);
        out += "\r\n";
    }
    return out;
}

}  // namespace cp932
