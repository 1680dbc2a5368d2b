#include "core/settings_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <limits>

#include "core/cp932.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A first byte of a two-byte character of code page 932: its second byte may
// look like '[', ']' or a letter and must not be taken for one.
bool isLead(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x81 && u <= 0x9F) || (u >= 0xE0 && u <= 0xFC);
}

struct Span {
    const char* p;
    qsizetype n;
};

Span trim(const char* p, qsizetype n) {
    while (n > 0 && isBlank(*p)) ++p, --n;
    while (n > 0 && (isBlank(p[n - 1]) || p[n - 1] == '\r')) --n;
    return {p, n};
}

// Index of `ch` in p[0, n), stepping over two-byte characters; n when absent.
qsizetype find(const char* p, qsizetype n, char ch) {
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == ch) return i;
        if (isLead(p[i])) ++i;
    }
    return n;
}

char fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Names are compared without regard to the case of ASCII letters; the bytes of
// a two-byte character are compared as they are.
bool sameName(Span a, const QByteArray& b) {
    if (a.n != b.size()) return false;
    for (qsizetype i = 0; i < a.n; ++i) {
        if (isLead(a.p[i]) && i + 1 < a.n) {
            if (a.p[i] != b[i] || a.p[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (fold(a.p[i]) != fold(b[i])) return false;
    }
    return true;
}

// The name of a "[name]" line, or nothing when the line does not open a section.
std::optional<Span> sectionName(const char* p, qsizetype n) {
    const Span t = trim(p, n);
    if (t.n == 0 || t.p[0] != '[') return std::nullopt;
    const qsizetype close = find(t.p + 1, t.n - 1, ']');
    return trim(t.p + 1, close);
}

// Name and value of a "name=value" line; nothing for any other line.
struct KeyLine {
    Span name;
    Span value;
};
std::optional<KeyLine> keyLine(const char* p, qsizetype n) {
    const Span t = trim(p, n);
    if (t.n == 0 || t.p[0] == '[') return std::nullopt;
    const qsizetype eq = find(t.p, t.n, '=');
    if (eq == t.n) return std::nullopt;
    const Span name = trim(t.p, eq);
    if (name.n == 0) return std::nullopt;
    return KeyLine{name, trim(t.p + eq + 1, t.n - eq - 1)};
}

bool isBlankLine(const char* p, qsizetype n) { return trim(p, n).n == 0; }

// Names and most values are plain ASCII, which code page 932 keeps as it is:
// the converter is needed only for the rest.
QByteArray encode(const QString& s) {
    for (QChar c : s) {
        if (c.unicode() >= 0x80) return cp932::encode(s);
    }
    return s.toLatin1();
}
QString decode(const QByteArray& b) {
    for (char c : b) {
        if (static_cast<unsigned char>(c) >= 0x80) return cp932::decode(b);
    }
    return QString::fromLatin1(b);
}

}  // namespace

SettingsFile SettingsFile::load(const QString& path) {
    const QFileInfo info(path);
    // Only a plain file is read: a pipe or a device in its place would never end.
    if (!info.exists() || !info.isFile()) return {};
    if (info.size() > kMaxBytes) {
        SettingsFile f;
        f.keep_ = true;
        return f;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes) {
        SettingsFile f;
        f.keep_ = true;
        return f;
    }
    return fromBytes(std::move(bytes));
}

SettingsFile SettingsFile::fromBytes(QByteArray bytes) {
    SettingsFile f;
    f.data_ = std::move(bytes);
    const char* d = f.data_.constData();
    const qsizetype size = f.data_.size();
    f.lines_.reserve(static_cast<std::size_t>(f.data_.count('\n')) + 1);
    // Editors of Linux may put a UTF-8 byte-order mark first: it would hide
    // the first section. It is passed by and written back as it was.
    f.bom_ = f.data_.startsWith("\xEF\xBB\xBF");
    for (qsizetype at = f.bom_ ? 3 : 0; at < size;) {
        const void* nl = std::memchr(d + at, '\n', static_cast<std::size_t>(size - at));
        const qsizetype stop = nl ? static_cast<const char*>(nl) - d : size;
        qsizetype len = stop - at;
        if (len > 0 && d[at + len - 1] == '\r') --len;
        f.lines_.push_back({at, len});
        at = stop + 1;
    }

    f.sections_.push_back(Section{});
    for (std::size_t i = 0; i < f.lines_.size(); ++i) {
        const Line& l = f.lines_[i];
        if (!sectionName(d + l.off, l.len)) continue;
        f.sections_.back().end = i;
        Section s;
        s.header = l;
        s.hasHeader = true;
        s.first = i + 1;
        f.sections_.push_back(s);
    }
    f.sections_.back().end = f.lines_.size();
    for (Section& s : f.sections_) {
        s.insertAt = s.end;
        while (s.insertAt > s.first) {
            const Line& l = f.lines_[s.insertAt - 1];
            if (!isBlankLine(d + l.off, l.len)) break;
            --s.insertAt;
        }
    }
    return f;
}

const char* SettingsFile::ptrOf(const Line& l) const {
    if (l.off >= 0) return data_.constData() + l.off;
    return edits_[static_cast<std::size_t>(-1 - l.off)].constData();
}

SettingsFile::Line SettingsFile::storeEdit(QByteArray text) {
    const qsizetype len = text.size();
    edits_.push_back(std::move(text));
    return Line{-static_cast<qsizetype>(edits_.size()), len};
}

const SettingsFile::Section* SettingsFile::findSection(const QByteArray& name) const {
    for (const Section& s : sections_) {
        if (!s.hasHeader) continue;
        const auto n = sectionName(ptrOf(s.header), s.header.len);
        if (n && sameName(*n, name)) return &s;
    }
    return nullptr;
}

SettingsFile::Section* SettingsFile::findSection(const QByteArray& name) {
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const SettingsFile::Line* SettingsFile::findKey(const Section& s, const QByteArray& name) const {
    auto matches = [&](const Line& l) {
        const auto k = keyLine(ptrOf(l), l.len);
        return k && sameName(k->name, name);
    };
    for (std::size_t i = s.first; i < s.end; ++i) {
        if (matches(lines_[i])) return &lines_[i];
    }
    for (const Line& l : s.added) {
        if (matches(l)) return &l;
    }
    return nullptr;
}

SettingsFile::Line* SettingsFile::findKey(Section& s, const QByteArray& name) {
    return const_cast<Line*>(std::as_const(*this).findKey(std::as_const(s), name));
}

std::optional<QByteArray> SettingsFile::rawValue(const QString& section, const QString& key,
                                                 qsizetype limit) const {
    const Section* s = findSection(encode(section));
    if (!s) return std::nullopt;
    const Line* l = findKey(*s, encode(key));
    if (!l) return std::nullopt;
    const Span v = keyLine(ptrOf(*l), l->len)->value;
    return QByteArray(v.p, std::min(v.n, limit));
}

bool SettingsFile::hasSection(const QString& section) const {
    return findSection(encode(section)) != nullptr;
}

std::optional<QString> SettingsFile::value(const QString& section, const QString& key) const {
    const auto raw = rawValue(section, key, std::numeric_limits<qsizetype>::max());
    if (!raw) return std::nullopt;
    return decode(*raw);
}

std::int64_t SettingsFile::readInt(const QString& section, const QString& key,
                                   std::int64_t def) const {
    // Twenty-odd bytes hold every number a member can take; more digits saturate.
    const auto raw = rawValue(section, key, 64);
    if (!raw) return def;
    constexpr std::int64_t kCap = std::int64_t(1) << 40;
    qsizetype i = 0;
    bool negative = false;
    if (i < raw->size() && ((*raw)[i] == '-' || (*raw)[i] == '+')) negative = (*raw)[i++] == '-';
    std::int64_t v = 0;
    for (; i < raw->size() && (*raw)[i] >= '0' && (*raw)[i] <= '9'; ++i) {
        v = std::min(kCap, v * 10 + ((*raw)[i] - '0'));
    }
    return negative ? -v : v;
}

QString SettingsFile::readText(const QString& section, const QString& key, const QString& def,
                               int maxLen) const {
    // A character of code page 932 takes at most two bytes: twice the length
    // (and a little) is all that needs decoding, however long the line is.
    const qsizetype limit =
        maxLen < 0 ? std::numeric_limits<qsizetype>::max() : 2 * static_cast<qsizetype>(maxLen) + 2;
    const auto raw = rawValue(section, key, limit);
    if (!raw) return def;
    const QString text = decode(*raw);
    return maxLen < 0 ? text : text.left(maxLen);
}

void SettingsFile::writeText(const QString& section, const QString& key, const QString& value) {
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray sec = encode(section);
    const QByteArray name = encode(key);
    const QByteArray val = encode(clean);

    Section* s = findSection(sec);
    if (!s) {
        Section fresh;
        fresh.hasHeader = true;
        fresh.header = storeEdit('[' + sec + ']');
        sections_.push_back(fresh);
        s = &sections_.back();
    }
    if (Line* l = findKey(*s, name)) {
        const KeyLine kl = *keyLine(ptrOf(*l), l->len);
        if (decode(QByteArray(kl.value.p, kl.value.n)) == clean) return;
        // The key keeps the spelling it has in the file.
        const Span old = kl.name;
        *l = storeEdit(QByteArray(old.p, old.n) + '=' + val);
        return;
    }
    s->added.push_back(storeEdit(name + '=' + val));
}

QByteArray SettingsFile::toBytes() const {
    QByteArray out;
    out.reserve(data_.size() + 2 * static_cast<qsizetype>(lines_.size()) + 4096);
    if (bom_) out.append(data_.constData(), 3);
    auto put = [&](const Line& l) {
        out.append(ptrOf(l), l.len);
        out.append("\r\n", 2);
    };
    for (const Section& s : sections_) {
        if (s.hasHeader) put(s.header);
        for (std::size_t i = s.first; i < s.insertAt; ++i) put(lines_[i]);
        for (const Line& l : s.added) put(l);
        for (std::size_t i = s.insertAt; i < s.end; ++i) put(lines_[i]);
    }
    return out;
}

bool SettingsFile::save(const QString& path) const {
    if (keep_) return false;
    QSaveFile f(path);
    // Unbuffered: a write that fails (full disk) must be seen here, before the
    // rename; a failure inside the flush at commit would go unnoticed.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray bytes = toBytes();
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
