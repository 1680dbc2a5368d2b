#pragma once

#include <QString>

// The operator at the screen: modal messages and Yes/No questions.
class Operator {
public:
    enum class Icon { None, Information, Warning, Error };
    virtual ~Operator() = default;
    virtual void message(const QString& text, Icon icon = Icon::None) = 0;
    // true when the operator answers Yes.
    virtual bool ask(const QString& text) = 0;
};
