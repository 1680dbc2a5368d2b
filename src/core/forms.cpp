#include "core/forms.h"

#include <QtGlobal>
#include <cstdlib>

#include "core/windows/all_windows.h"
#include "core/windows/start_values.h"

Form::Form(const WindowDecl& decl)
    : decl_(&decl),
      controls_(static_cast<std::size_t>(decl.count)),
      touched_(static_cast<std::size_t>(decl.count), false) {}

int Form::check(ControlId id) const {
    if (id.window != decl_ || id.index < 0 || id.index >= decl_->count) {
        qFatal("LYRNEX: control %s of window %s looked up in window %s",
               id.window && id.index >= 0 && id.index < id.window->count ? id.name() : "?",
               id.window ? id.window->name : "?", decl_->name);
        std::abort();
    }
    return id.index;
}

Control& Form::operator[](ControlId id) {
    const auto i = static_cast<std::size_t>(check(id));
    touched_[i] = true;
    return controls_[i];
}

const Control& Form::operator[](ControlId id) const {
    return controls_[static_cast<std::size_t>(check(id))];
}

std::optional<ControlId> Form::control(QStringView name) const {
    for (int i = 0; i < decl_->count; ++i) {
        if (name == QLatin1String(decl_->controls[i])) return ControlId{decl_, i};
    }
    return std::nullopt;
}

Forms::Forms() {
    for (const WindowDecl* w : declaredWindows()) forms_.emplace_back(*w);
    setControlStartValues(*this);
}

Form& Forms::operator[](const WindowDecl& w) {
    for (Form& f : forms_)
        if (&f.decl() == &w) return f;
    qFatal("LYRNEX: window %s is not in core/windows/all_windows.cpp", w.name);
    std::abort();
}

const Form& Forms::operator[](const WindowDecl& w) const { return const_cast<Forms&>(*this)[w]; }

Form* Forms::find(QStringView name) {
    for (Form& f : forms_)
        if (name == QLatin1String(f.name())) return &f;
    return nullptr;
}

const Form* Forms::find(QStringView name) const { return const_cast<Forms&>(*this).find(name); }
