// The quantity sheet of weighed and measured goods: what it shows is what it puts in the cart.
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/localization/language_cubit.h"
#include "fake_pos_repository.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/screen/pos_quantity_entry.h"
#include "platform/testing/test_wait.h"

#include <gtest/gtest.h>

namespace {

Product measured(const QString &unit, double stock)
{
    Product product;
    product.id = QStringLiteral("p-1");
    product.name = QStringLiteral("Groundnut Oil");
    product.unit = unit;
    product.price = 180;
    product.currentStock = stock;
    return product;
}

TEST(PosQuantityEntry, ShowsAndConfirmsTheQuantityItHolds)
{
    // Litres and metres open the sheet as whole-number units, yet a line stepped to 1.25 in
    // the cart, or the stock left, can hold a fraction.
    struct Case
    {
        const char *name;
        const char *unit;
        std::optional<double> line; // the edited line's quantity; none for a new line
        bool toMax;
        double stock;
        double quantity;
        const char *field;
    };
    const Case cases[] = {
        {"edited litre line", "LITER", 1.25, false, 10, 1.25, "1.250"},
        {"edited metre line", "METER", 2.5, false, 10, 2.5, "2.500"},
        {"whole metres", "METER", 2, false, 10, 2, "2"},
        {"edited kg line", "KG", 1.25, false, 10, 1.25, "1.250"},
        {"litres left in stock", "LITER", std::nullopt, true, 7.5, 7.5, "7.500"},
        {"whole litres left", "LITER", std::nullopt, true, 7, 7, "7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto cart =
            std::make_shared<PosCartCubit>(std::make_shared<FakePosRepository>(), nullptr);
        std::optional<double> confirmed;
        PosQuantityEntry entry({.product = measured(QString::fromLatin1(c.unit), c.stock),
                                .initialQuantity = c.line,
                                .confirm = [&](double quantity) { confirmed = quantity; }},
                               cart, nullptr);
        if (c.toMax)
            entry.setToMax();
        EXPECT_DOUBLE_EQ(entry.quantity(), c.quantity);
        EXPECT_EQ(entry.fieldText(), QString::fromLatin1(c.field));
        entry.confirm();
        ASSERT_TRUE(confirmed);
        EXPECT_DOUBLE_EQ(*confirmed, c.quantity);
    }
}

// Why a typed text was refused is told in the language shown, also after a switch while the
// sheet is open.
TEST(PosQuantityEntry, ARefusalFollowsTheLanguage)
{
    const auto cart =
        std::make_shared<PosCartCubit>(std::make_shared<FakePosRepository>(), nullptr);
    PosQuantityEntry entry({.product = measured(QStringLiteral("LITER"), 10)}, cart, nullptr);
    LanguageCubit language;
    AppLanguage::instance().follow(&language);
    EXPECT_FALSE(entry.accepts(QStringLiteral("1.5")));
    const auto whole = [](const QString &code) {
        return AppLocalizations::trArgs(QStringLiteral("pos_quantity_whole_units"), code,
                                        {{QStringLiteral("unit"), QStringLiteral("liter")}});
    };
    EXPECT_EQ(entry.refusal(), whole(QStringLiteral("en")));
    language.setLanguage(QStringLiteral("hi"));
    ASSERT_TRUE(TestWait::until([] { return AppLanguage::currentCode() == u"hi"; }));
    EXPECT_EQ(entry.refusal(), whole(QStringLiteral("hi")));
    EXPECT_NE(whole(QStringLiteral("hi")), whole(QStringLiteral("en")));
    AppLanguage::instance().follow(nullptr);
    EXPECT_TRUE(entry.accepts(QStringLiteral("2")));
    EXPECT_EQ(entry.refusal(), QString());
}

} // namespace
