#pragma once

#include <QString>

// The operator at the screen: modal messages and Yes/No questions, and
// notices that ask for nothing.
class Operator {
public:
    enum class Icon { None, Information, Warning, Error };
    virtual ~Operator() = default;
    virtual void message(const QString& text, Icon icon = Icon::None) = 0;
    // true when the operator answers Yes.
    virtual bool ask(const QString& text) = 0;
    // A line to read without answering it, such as where a file was saved: on
    // the main window's status line. An operator without one lets it pass.
    virtual void notice(const QString& text) { (void)text; }
};
