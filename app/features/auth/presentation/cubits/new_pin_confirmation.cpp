/*
 * Decides each step of a new PIN's double entry by whether a first entry is held.
 */
#include "features/auth/presentation/cubits/new_pin_confirmation.h"

namespace PinTexts {
const QString enterFourDigits = QStringLiteral("Please enter a 4-digit PIN");
const QString pinsDoNotMatch = QStringLiteral("PINs do not match. Please try again.");
} // namespace PinTexts

NewPinConfirmation::Step NewPinConfirmation::take(const QString &pin)
{
    if (!m_first) {
        m_first = pin;
        return Step::confirmNext;
    }
    if (*m_first != pin) {
        m_first.reset();
        return Step::mismatch;
    }
    // The first entry stays held, so a further call compares with it until it is forgotten.
    return Step::confirmed;
}
