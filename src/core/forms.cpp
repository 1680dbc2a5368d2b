/*
 * Both lookups return a pointer to the stored element, or nullptr when no entry has that name.
 */
#include "core/forms.h"

const Control* Form::find(const QString& name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : &it->second;
}

const Form* Forms::find(const QString& name) const {
    auto it = forms_.find(name);
    return it == forms_.end() ? nullptr : &it->second;
}
