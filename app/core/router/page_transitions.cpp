/*
 * Turns a transition's kind into the text that RouterView reads; a value outside the enum falls
 * past the switch and also reads as "none".
 */
#include "core/router/page_transitions.h"

QString PageTransition::kindName() const
{
    switch (kind) {
    case Kind::none:
        break;
    case Kind::fade:
        return QStringLiteral("fade");
    case Kind::fadeSlideUp:
        return QStringLiteral("fadeSlideUp");
    case Kind::slideFromRight:
        return QStringLiteral("slideFromRight");
    case Kind::slideFromLeft:
        return QStringLiteral("slideFromLeft");
    }
    return QStringLiteral("none");
}
