#include "ui/tooltips.h"

using namespace Qt::StringLiterals;

namespace lang {

// Messages put together from a fixed text and names, files or replies. A
// message whose only variable parts are numbers needs no row: its numbers
// become %1, %2 … and the result is looked up as it is.
const QStringList& textPatterns() {
    static const QStringList patterns = {
        u"言語の設定を保存できません: %1"_s,
    };
    return patterns;
}

}  // namespace lang
