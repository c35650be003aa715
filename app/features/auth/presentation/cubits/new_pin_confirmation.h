#pragma once

#include <QString>
#include <optional>

// The texts both PIN screens show for what they refuse before asking the service.
namespace PinTexts {
extern const QString enterFourDigits;
extern const QString pinsDoNotMatch;
} // namespace PinTexts

// A new PIN entered twice, as the PIN gate's set-up and the PIN reset take it: the first entry
// is kept, the second must match it. A mismatch forgets the first, so the user starts again.
class NewPinConfirmation
{
public:
    enum class Step {
        confirmNext, // the first entry is kept; the confirmation comes next
        mismatch,    // the confirmation differed; both are forgotten
        confirmed    // the confirmation matched; the PIN is `pin()` until forgotten
    };

    Step take(const QString &pin);
    // The first entry, kept once taken; none before.
    const std::optional<QString> &pin() const { return m_first; }
    void forget() { m_first.reset(); }

private:
    std::optional<QString> m_first;
};
