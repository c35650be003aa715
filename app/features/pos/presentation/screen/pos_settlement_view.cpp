/*
 * Turns a settlement into the text keys and formatted amounts the checkout panel shows. The
 * confirm button and the summary line are chosen separately, each with its own order of
 * precedence, so they can name different amounts of the same settlement. Nothing is kept between
 * calls.
 */
#include "features/pos/presentation/screen/pos_settlement_view.h"

#include "core/utils/pos_format_utils.h"

namespace {

QString settlementHintKey(CheckoutAdjustmentKind kind)
{
    // There is no default label, so a compiler that checks enum switches can warn when a new kind
    // lacks a hint.
    switch (kind) {
    case CheckoutAdjustmentKind::RoundOff:
        return QStringLiteral("pos_settlement_hint_round_off");
    case CheckoutAdjustmentKind::Discount:
        return QStringLiteral("pos_settlement_hint_discount");
    case CheckoutAdjustmentKind::Udhaar:
        return QStringLiteral("pos_settlement_hint_udhaar");
    case CheckoutAdjustmentKind::Extra:
        return QStringLiteral("pos_settlement_hint_extra");
    case CheckoutAdjustmentKind::NoAdjustment:
        break;
    }
    return {};
}

QString shownMoney(double amount)
{
    return formatPosCurrency(amount, true);
}

} // namespace

PosSettlementView PosSettlementView::of(const CheckoutSettlement &s)
{
    QString confirmKey = QStringLiteral("pos_confirm_amount");
    double confirmAmount = s.payableAmount;
    // Credit wins over discount, and discount over extra; with none of them the button shows the
    // payable amount. A payable of 500 with 40 on credit gives pos_confirm_udhaar and 40.
    if (s.udhaarAmount > 0) {
        confirmKey = QStringLiteral("pos_confirm_udhaar");
        confirmAmount = s.udhaarAmount;
    } else if (s.discountAmount > 0) {
        confirmKey = QStringLiteral("pos_confirm_discount");
        confirmAmount = s.discountAmount;
    } else if (s.extraAmount > 0) {
        confirmKey = QStringLiteral("pos_confirm_extra");
        confirmAmount = s.extraAmount;
    }
    // Only a positive round-off needs its sign added here; zero and negative amounts go to the
    // formatter as they are.
    const QString roundOff = s.roundOffAmount > 0
                                 ? QStringLiteral("+") + shownMoney(s.roundOffAmount)
                                 : shownMoney(s.roundOffAmount);
    QString summaryKey = QStringLiteral("pos_round_off");
    QString summaryAmount = roundOff;
    // Here extra comes first, unlike on the confirm button: with both extra and credit above 0,
    // the summary would show the change and the button the credit.
    if (s.extraAmount > 0) {
        summaryKey = QStringLiteral("pos_change_label");
        summaryAmount = shownMoney(s.extraAmount);
    } else if (s.udhaarAmount > 0) {
        summaryKey = QStringLiteral("pos_udhaar");
        summaryAmount = shownMoney(s.udhaarAmount);
    } else if (s.discountAmount > 0) {
        summaryKey = QStringLiteral("pos_discount");
        summaryAmount = shownMoney(s.discountAmount);
    } else if (s.roundOffAmount == 0) {
        // Reached when nothing was adjusted: the key changes to the payable total and the amount
        // is left empty, not shown as a zero round-off.
        summaryKey = QStringLiteral("pos_payable_total");
        summaryAmount.clear();
    }
    return {
        .kind = s.kind,
        .hintKey = settlementHintKey(s.kind),
        .bill = shownMoney(s.billTotal),
        .discount = s.discountAmount > 0 ? shownMoney(s.discountAmount) : QString(),
        .roundOff = roundOff,
        .roundOffSigned = s.roundOffAmount == 0 ? QString() : roundOff,
        .udhaar = s.udhaarAmount > 0 ? shownMoney(s.udhaarAmount) : QString(),
        .extra = s.extraAmount > 0 ? shownMoney(s.extraAmount) : QString(),
        .payable = shownMoney(s.payableAmount),
        .confirmKey = confirmKey,
        .confirmAmount = shownMoney(confirmAmount),
        .summaryKey = summaryKey,
        .summaryAmount = summaryAmount,
    };
}
