#include "ui/language.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

#include "core/display_text.h"
#include "ui/tooltips.h"
#include "ui/widgets.h"

using namespace Qt::StringLiterals;

namespace lang {
namespace {

// Every text of the program is in one context of the translation.
constexpr const char* kContext = "LYRNEX";
const QString kKey = u"language"_s;

Language g_current = Language::Japanese;

// The translation has one context: a text translated by a window under a
// context of its own (`QCoreApplication::translate("HelpMenu", …)`, a class's
// tr()) is looked up there first, then in the one context.
class OneContextTranslator final : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        QString t = QTranslator::translate(context, source, disambiguation, n);
        if (t.isEmpty() && qstrcmp(context, kContext) != 0)
            t = QTranslator::translate(kContext, source, disambiguation, n);
        return t;
    }
};

QTranslator& translator() {
    static OneContextTranslator t;
    return t;
}

bool hasJapanese(const QString& s) {
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        // Kana, CJK punctuation and ideographs, full-width and half-width forms.
        if ((u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF)) return true;
    }
    return false;
}

// The translation of `source` whole, or nothing.
std::optional<QString> lookUp(const QString& source) {
    const QByteArray key = source.toUtf8();
    const QString t = QCoreApplication::translate(kContext, key.constData());
    if (t == source) return std::nullopt;
    return t;
}

// `pattern` (a translation with %1, %2 …) with each %n replaced by parts[n-1].
QString fill(const QString& pattern, const QStringList& parts) {
    QString out;
    out.reserve(pattern.size() + 16);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1].isDigit()) {
            qsizetype j = i + 1;
            int n = 0;
            while (j < pattern.size() && pattern[j].isDigit() && n < 10)
                n = n * 10 + pattern[j++].digitValue();
            if (n >= 1 && n <= parts.size()) {
                out += parts[n - 1];
                i = j - 1;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

// A text composed of a fixed message and numbers: the numbers become %1, %2 …
// and the message is looked up with them.
std::optional<QString> byNumbers(const QString& s) {
    static const QRegularExpression number(u"[-+]?[0-9]+(?:\\.[0-9]+)?"_s);
    QStringList parts;
    QString key;
    qsizetype at = 0;
    for (auto it = number.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        key += QStringView(s).mid(at, m.capturedStart() - at);
        parts << m.captured();
        key += u'%' + QString::number(parts.size());
        at = m.capturedEnd();
    }
    if (parts.isEmpty()) return std::nullopt;
    key += QStringView(s).mid(at);
    const auto t = lookUp(key);
    if (!t) return std::nullopt;
    return fill(*t, parts);
}

QString shownLine(const QString& s, bool byItsParts);

// The Japanese texts of the translation, read from its source (built into
// the program beside the compiled one): those with %1, %2 … where a name, a
// file, a reply or a number goes, and the others, longest first, as the parts
// that messages are put together from.
struct Sources {
    QStringList patterns;
    QStringList parts;
    // The places (a menu, a control "WINDOW.Name") where a text reads otherwise.
    QSet<QString> places;
};
const Sources& sources() {
    static const Sources all = [] {
        Sources out;
        QFile f(u":/i18n/lyrnex_en.ts"_s);
        if (!f.open(QIODevice::ReadOnly)) return out;
        static const QRegularExpression slot(u"%[1-9]"_s);
        QXmlStreamReader xml(&f);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == u"comment"_s) out.places.insert(xml.readElementText());
            if (xml.name() != u"source"_s) continue;
            const QString s = xml.readElementText();
            if (!hasJapanese(s)) continue;
            (s.contains(slot) ? out.patterns : out.parts) << s;
        }
        std::stable_sort(out.parts.begin(), out.parts.end(),
                         [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return out;
    }();
    return all;
}

// A message put together from known parts and names or numbers: each part
// found in it is put into English, the longest first, with a blank where an
// English word would touch a name or a number.
std::optional<QString> byParts(const QString& s) {
    QString out = s;
    bool any = false;
    for (const QString& part : sources().parts) {
        qsizetype at = out.indexOf(part);
        if (at < 0) continue;
        const auto t = lookUp(part);
        if (!t) continue;
        while (at >= 0) {
            QString english = *t;
            const qsizetype end = at + part.size();
            if (at > 0 && out[at - 1].isLetterOrNumber() && !english.isEmpty() &&
                english.front().isLetterOrNumber())
                english.prepend(u' ');
            if (end < out.size() && out[end].isLetterOrNumber() && !english.isEmpty() &&
                english.back().isLetterOrNumber())
                english.append(u' ');
            out.replace(at, part.size(), english);
            any = true;
            at = out.indexOf(part, at + english.size());
        }
        if (!hasJapanese(out)) break;
    }
    if (!any) return std::nullopt;
    return out;
}

// Messages that carry a name, a file or a reply as well as numbers: the
// pattern is the Japanese message with %1, %2 … where the variable parts go;
// each part is shown in turn (a part may be a Japanese word of its own).
std::optional<QString> byPatterns(const QString& s) {
    struct Compiled {
        QString source;
        QRegularExpression re;
    };
    static const std::vector<Compiled> compiled = [] {
        std::vector<Compiled> out;
        static const QRegularExpression slot(u"%[1-9]"_s);
        for (const QString& p : sources().patterns) {
            QString re = u"^"_s;
            qsizetype at = 0;
            for (auto it = slot.globalMatch(p); it.hasNext();) {
                const auto m = it.next();
                re += QRegularExpression::escape(p.mid(at, m.capturedStart() - at));
                re += u"(.*?)"_s;
                at = m.capturedEnd();
            }
            re += QRegularExpression::escape(p.mid(at)) + u"$"_s;
            out.push_back(
                {p, QRegularExpression(re, QRegularExpression::DotMatchesEverythingOption)});
        }
        return out;
    }();
    for (const Compiled& c : compiled) {
        const auto m = c.re.match(s);
        if (!m.hasMatch()) continue;
        const auto t = lookUp(c.source);
        if (!t) continue;
        QStringList parts;
        for (int i = 1; i <= m.lastCapturedIndex(); ++i) parts << shownLine(m.captured(i), true);
        return fill(*t, parts);
    }
    return std::nullopt;
}

// One line: whole, by its numbers or by a pattern; blanks around it kept.
// The text without the blanks around it.
QString trimmedText(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].isSpace()) ++b;
    while (e > b && s[e - 1].isSpace()) --e;
    return s.mid(b, e - b);
}

// The translation of a text of the translation whose blanks around it differ
// (a message written with a leading blank or a line break after it).
std::optional<QString> byTrimmed(const QString& core) {
    static const QHash<QString, QString> sourceOf = [] {
        QHash<QString, QString> h;
        for (const QString& s : sources().parts)
            if (const QString c = trimmedText(s); c != s && !h.contains(c)) h.insert(c, s);
        return h;
    }();
    const auto it = sourceOf.constFind(core);
    if (it == sourceOf.cend()) return std::nullopt;
    const auto t = lookUp(*it);
    if (!t) return std::nullopt;
    return trimmedText(*t);
}

// One line (or a text of several taken whole): as it is, without its blanks
// around it, by its numbers, by a pattern, and, when `byItsParts`, by the
// parts it is put together from; its own blanks kept.
QString shownLine(const QString& s, bool byItsParts) {
    if (!hasJapanese(s)) return s;
    if (auto t = lookUp(s)) return *t;
    const QString core = trimmedText(s);
    const qsizetype b = s.indexOf(core);
    const qsizetype e = b + core.size();
    auto t = core.size() != s.size() ? lookUp(core) : std::nullopt;
    if (!t) t = byTrimmed(core);
    if (!t) t = byNumbers(core);
    if (!t) t = byPatterns(core);
    if (!t && byItsParts) t = byParts(core);
    if (!t) return s;
    // The blanks kept, a full-width one as a plain one.
    return s.left(b).replace(u'\u3000', u' ') + *t + s.mid(e).replace(u'\u3000', u' ');
}

// What is left of Japanese typography in an English text: full-width letters,
// digits and signs become plain ones, the Japanese quotes and stops English
// ones.
QString tidy(QString s) {
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFF01 + 0x21));
        else if (u == 0x3000)
            c = u' ';
        else if (u == 0x300C || u == 0x300D)
            c = u'"';
        else if (u == 0x3001)
            c = u',';
    }
    s.replace(u"。"_s, u". "_s);
    s.replace(u"．"_s, u"."_s);
    return s;
}

}  // namespace

Language fromLocale(const QString& lcAll, const QString& lcMessages, const QString& lang) {
    QString name;
    for (const QString* v : {&lcAll, &lcMessages, &lang})
        if (!v->isEmpty()) {
            name = *v;
            break;
        }
    // ja_JP.UTF-8, ja_JP@euro, ja: the language is what stands before _ . @
    const QString language = name.section(QRegularExpression(u"[_.@]"_s), 0, 0).toLower();
    if (language == u"en"_s || language == u"c"_s || language == u"posix"_s)
        return Language::English;
    if (name.isEmpty()) return Language::English;  // no locale at all: the C locale
    return Language::Japanese;
}

Language chosen(const QString& preferencesFile) {
    const QString v =
        QSettings(preferencesFile, QSettings::IniFormat).value(kKey).toString().trimmed().toLower();
    if (v == u"en"_s) return Language::English;
    if (v == u"ja"_s) return Language::Japanese;
    return fromLocale(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"),
                      qEnvironmentVariable("LANG"));
}

bool store(const QString& preferencesFile, Language l) {
    QSettings s(preferencesFile, QSettings::IniFormat);
    s.setValue(kKey, l == Language::English ? u"en"_s : u"ja"_s);
    s.sync();
    return s.status() == QSettings::NoError;
}

bool install(Language l) {
    // The captions the core paints into its pictures follow the windows.
    setDisplayText(&shown);
    QCoreApplication::removeTranslator(&translator());
    g_current = Language::Japanese;
    if (l == Language::Japanese) return true;
    if (!translator().load(u":/i18n/lyrnex_en.qm"_s)) return false;
    QCoreApplication::installTranslator(&translator());
    g_current = Language::English;
    return true;
}

Language current() { return g_current; }

QString shown(const QString& japanese) {
    if (g_current == Language::Japanese || !hasJapanese(japanese)) return japanese;
    // The read-outs ask again at every frame: each text is worked out once.
    static QHash<QString, QString> cache;
    if (auto it = cache.constFind(japanese); it != cache.cend()) return *it;
    // A text of several lines is taken whole first, then line by line.
    // (The read-outs of several lines end theirs with CR, CR LF or LF.)
    const bool lines = japanese.contains(u'\n') || japanese.contains(u'\r');
    QString out = shownLine(japanese, !lines);
    if (out == japanese && lines) {
        static const QRegularExpression lineEnd(u"\r\n|\r|\n"_s);
        out.clear();
        qsizetype at = 0;
        for (auto it = lineEnd.globalMatch(japanese); it.hasNext();) {
            const auto m = it.next();
            out += shownLine(japanese.mid(at, m.capturedStart() - at), true) + m.captured();
            at = m.capturedEnd();
        }
        out += shownLine(japanese.mid(at), true);
    }
    out = tidy(out);
    if (cache.size() > 4096) cache.clear();
    cache.insert(japanese, out);
    return out;
}

QString shownAt(const QString& japanese, const QString& place) {
    if (g_current == Language::Japanese || !hasJapanese(japanese)) return japanese;
    if (!sources().places.contains(place)) return shown(japanese);
    const QByteArray key = japanese.toUtf8();
    const QByteArray where = place.toUtf8();
    const QString t = QCoreApplication::translate(kContext, key.constData(), where.constData());
    return t != japanese ? t : shown(japanese);
}

QString shownInMenu(const QString& japanese) { return shownAt(japanese, u"menu"_s); }

void translateFixedTexts(QWidget* root) {
    const bool english = g_current == Language::English;
    auto fixTip = [](QWidget* w) {
        if (!w->toolTip().isEmpty()) w->setToolTip(shown(w->toolTip()));
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : std::as_const(widgets)) {
        if (qobject_cast<QAbstractButton*>(w)) {
            const QString tip =
                ui::toolTipFor(w->property(ui::kWindowProperty).toString(), w->objectName());
            if (!tip.isEmpty()) w->setToolTip(tip);
        }
        if (!english) continue;
        if (w->isWindow() || w == root) w->setWindowTitle(shown(w->windowTitle()));
        fixTip(w);
        const QString place = w->property(ui::kWindowProperty).toString() + u'.' + w->objectName();
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(shownAt(l->text(), place));
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(shownAt(b->text(), place));
        if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(shown(g->title()));
        if (auto* d = qobject_cast<QDockWidget*>(w)) d->setWindowTitle(shown(d->windowTitle()));
        if (auto* tw = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tw->count(); ++i) tw->setTabText(i, shown(tw->tabText(i)));
        if (auto* co = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < co->count(); ++i) co->setItemText(i, shown(co->itemText(i)));
            co->setPlaceholderText(shown(co->placeholderText()));
        }
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setPlaceholderText(shown(e->placeholderText()));
        if (auto* m = qobject_cast<QMenu*>(w)) m->setTitle(shownInMenu(m->title()));
    }
    if (!english) return;
    for (QAction* a : root->findChildren<QAction*>()) {
        a->setText(shownInMenu(a->text()));
        if (!a->toolTip().isEmpty()) a->setToolTip(shown(a->toolTip()));
    }
}

void addLanguageMenu(QMenuBar* bar, const QString& preferencesFile) {
    // Both names, so that an operator who reads neither language in the
    // windows finds it.
    QMenu* menu = bar->addMenu(u"言語 / Language"_s);
    auto* group = new QActionGroup(menu);
    const struct {
        Language language;
        QString name;
        QString next;
    } choices[] = {
        {Language::Japanese, u"日本語"_s, u"次の起動から日本語で表示します。"_s},
        {Language::English, u"English"_s, u"LYRNEX will be in English from the next start."_s},
    };
    for (const auto& c : choices) {
        QAction* a = menu->addAction(c.name);
        a->setCheckable(true);
        a->setChecked(c.language == g_current);
        group->addAction(a);
        QObject::connect(a, &QAction::triggered, bar,
                         [bar, preferencesFile, l = c.language, next = c.next] {
                             const QString text =
                                 store(preferencesFile, l)
                                     ? next
                                     : shown(u"言語の設定を保存できません: "_s) + preferencesFile;
                             auto* box = new QMessageBox(QMessageBox::Information, u"LYRNEX"_s,
                                                         text, QMessageBox::Ok, bar->window());
                             box->setAttribute(Qt::WA_DeleteOnClose);
                             box->open();
                         });
    }
}

}  // namespace lang
