#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// LYRNEX.ini as an INI text in code page 932: "[section]" lines open sections,
// "name=value" lines are keys, everything else (comments, blank lines, text of
// other programs) is carried along untouched. Names are compared without
// regard to case; the first section and the first key of a name count. A key
// that is written replaces its line in place; a new key goes to the end of its
// section (before the blank lines that close it), a new section to the end of
// the file, in the order of writing. The file is kept as its original bytes
// plus the edits, so that an enormous or binary file costs a few offsets per
// line and nothing is re-encoded that the program did not write.
class SettingsFile {
public:
    SettingsFile() = default;

    // A file that is missing or cannot be read gives an empty store.
    static SettingsFile load(const QString& path);
    static SettingsFile fromBytes(QByteArray bytes);

    // Whether the file holds a section of this name (with or without keys).
    bool hasSection(const QString& section) const;

    // The value of a key without the blanks around it; nothing when the
    // section or the key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // The optionally signed decimal integer at the start of the value (so a
    // fraction reads as its integer part); 0 when the value starts with no
    // digit, `def` when the key is missing. Runs of digits too long for any
    // member saturate instead of overflowing.
    std::int64_t readInt(const QString& section, const QString& key, std::int64_t def) const;

    // The value cut to `maxLen` characters; `def` when the key is missing.
    QString readText(const QString& section, const QString& key, const QString& def,
                     int maxLen) const;

    // Sets a key's value as text. Line breaks in the value become blanks: a
    // value must never open lines or sections of its own. A key that already
    // reads as `value` keeps its bytes (a character code page 932 has under
    // two codes, a byte it has no character for).
    void writeText(const QString& section, const QString& key, const QString& value);

    // The whole file, every line ending in CR LF.
    QByteArray toBytes() const;

    // Replaces the file at `path` in one step (temporary file beside it, then a
    // rename), so that a crash or a full disk leaves the old file whole.
    // Returns false when the file could not be written.
    bool save(const QString& path) const;

private:
    // A line is a slice of `data_` (off >= 0) or an edited text in `edits_`
    // (off = -1 - index). Line ends are not part of it.
    struct Line {
        qsizetype off = 0;
        qsizetype len = 0;
    };
    struct Section {
        Line header;  // len 0 and off 0 for the lines before the first section
        bool hasHeader = false;
        std::size_t first = 0;  // lines_[first, end) belong to the section
        std::size_t end = 0;
        std::size_t insertAt = 0;  // new keys go before lines_[insertAt]
        std::vector<Line> added;   // keys written that the section did not have
    };
    // Files larger than this are not settings files; they are left alone.
    static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

    const char* ptrOf(const Line& l) const;
    Line storeEdit(QByteArray text);
    Section* findSection(const QByteArray& name);
    const Section* findSection(const QByteArray& name) const;
    Line* findKey(Section& s, const QByteArray& name);
    const Line* findKey(const Section& s, const QByteArray& name) const;
    // The bytes of a key's value without the blanks around it.
    std::optional<QByteArray> rawValue(const QString& section, const QString& key,
                                       qsizetype limit) const;

    QByteArray data_;
    bool keep_ = false;  // the file on disk is not to be replaced
    bool bom_ = false;   // the file starts with a UTF-8 byte-order mark, passed by
    std::vector<Line> lines_;
    std::vector<Section> sections_;  // sections_[0] holds the lines before any "[...]"
    std::vector<QByteArray> edits_;
};
