#pragma once

#include <QString>

class QMenuBar;
class QWidget;

// The language of the windows. The core, its controls and every file it
// writes keep their Japanese texts; a text is put into English only where it
// reaches the screen (the binder, the message boxes, the builders' fixed
// texts), through Qt's translator and translations/lyrnex_en.ts.
namespace lang {

enum class Language { Japanese, English };

// The language the environment asks for, by the POSIX order of the variables
// (LC_ALL, then LC_MESSAGES, then LANG; the first that is set and not empty
// decides). Japanese for a Japanese locale and for every language without a
// translation; English for English and for the C and POSIX locales, whose
// messages are the untranslated English ones of every other program and whose
// character set has no Japanese.
Language fromLocale(const QString& lcAll, const QString& lcMessages, const QString& lang);

// The language the user chose in the menu ("ja" or "en" under the key
// `language` of the preferences file), else the environment's.
Language chosen(const QString& preferencesFile);
// Stores the user's choice; it takes effect at the next start.
bool store(const QString& preferencesFile, Language l);

// Puts the windows' texts into `l` from now on: installs the English
// translator (built into the program) for English. False when the translation
// cannot be loaded (the windows then stay Japanese).
bool install(Language l);
Language current();

// The text as the operator reads it: `japanese` itself in Japanese; in English
// its translation, found whole, else as a pattern with its numbers or other
// variable parts carried over, else line by line; a text with no translation
// is shown as it is.
QString shown(const QString& japanese);
// The same for a menu's title or item: a word that is a button elsewhere may
// read otherwise in a menu (設定: Settings in the menu bar, Apply on a button).
QString shownInMenu(const QString& japanese);
// The same for the text of one control, `place` "WINDOW.Name" (the design's
// names): 終了 is Close on a button and End beside the end sound.
QString shownAt(const QString& japanese, const QString& place);

// Puts the fixed texts of a window just built into the current language: the
// title, captions and tool tips of the widgets that no control of the core
// drives (group boxes, menus, plain labels), and the tool tips of the buttons.
void translateFixedTexts(QWidget* root);

// The menu 言語 / Language with 日本語 and English, ticked at the language in
// use; a choice is stored in the preferences file and takes effect at the next
// start, which the operator is told.
void addLanguageMenu(QMenuBar* bar, const QString& preferencesFile);

}  // namespace lang
