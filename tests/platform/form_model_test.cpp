// A form's values, errors and first error.
#include "platform/state/form_model.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh form with three empty fields. The field pointers are initialised through
// `form`, so `form` has to stay declared before them, and the order of the add() calls is the
// order the tests expect.
class FormModelTest : public ::testing::Test
{
protected:
    FormModel form;
    FormField *name = form.add(QStringLiteral("name"));
    FormField *price = form.add(QStringLiteral("price"));
    FormField *stock = form.add(QStringLiteral("stock"));

    // Name and price are required; a price is a number.
    bool check()
    {
        return form.check([](const FormField &field) -> QString {
            // Stock is exempt here and in the number test below, so its message stays empty
            // whatever the other fields hold.
            if (field.name() != u"stock" && field.trimmed().isEmpty())
                return QStringLiteral("Required");
            bool number = false;
            if (field.name() == u"price" && (field.trimmed().toDouble(&number), !number))
                return QStringLiteral("Not a number");
            return {};
        });
    }
};

} // namespace

TEST_F(FormModelTest, FieldsAreFoundByNameInTheOrderTheFormAddedThem)
{
    EXPECT_EQ(form.field(QStringLiteral("price")), price);
    EXPECT_EQ(form.field(QStringLiteral("colour")), nullptr);
    ASSERT_EQ(form.fields().size(), 3);
    EXPECT_EQ(form.fields().at(2), stock);
}

TEST_F(FormModelTest, ACheckSetsEachFieldsMessageAndTheFirstErrorFollowsTheFormsOrder)
{
    struct Case
    {
        const char *name;
        const char *price;
        bool passes;
        const char *firstError;
        const char *firstErrorText;
    };
    const Case cases[] = {
        {"", "", false, "name", "Required"},
        {"Tea", "", false, "price", "Required"},
        {"Tea", "12,5", false, "price", "Not a number"},
        {"  ", "12.5", false, "name", "Required"},
        {"Tea", " 12.5 ", true, "", ""},
    };
    // One form serves all rows, so a check must also remove old messages: the fourth row expects
    // the price's "Not a number" from the third to be gone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        name->setText(QString::fromUtf8(c.name));
        price->setText(QString::fromUtf8(c.price));
        EXPECT_EQ(check(), c.passes);
        EXPECT_EQ(form.firstError(), QString::fromUtf8(c.firstError));
        EXPECT_EQ(form.firstErrorText(), QString::fromUtf8(c.firstErrorText));
        EXPECT_EQ(form.hasErrors(), !c.passes);
        EXPECT_EQ(stock->error(), QString());
    }
}

TEST_F(FormModelTest, AnEditKeepsTheTextAsTypedAndClearsOnlyThatFieldsMessage)
{
    // With every field empty this leaves "Required" on both name and price, so clearing one
    // message can be told from clearing both.
    check();
    ASSERT_EQ(form.firstError(), u"name");
    QSignalSpy edited(&form, &FormModel::edited);

    name->edit(QStringLiteral("  Tea 250 g "));
    EXPECT_EQ(name->text(), u"  Tea 250 g ") << "nothing is trimmed or cut behind the user's back";
    EXPECT_EQ(name->error(), QString());
    EXPECT_EQ(price->error(), u"Required");
    EXPECT_EQ(form.firstError(), u"price");
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited.at(0).at(0).value<FormField *>(), name);

    name->edit(QStringLiteral("  Tea 250 g "));
    EXPECT_EQ(edited.size(), 1) << "the same text is no edit";
}

TEST_F(FormModelTest, AFilledInTextKeepsTheMessageAndClearErrorsEmptiesThemAll)
{
    check();
    QSignalSpy edited(&form, &FormModel::edited);
    // "abc" would fail as a number, yet the old message stays, since no new check has run.
    price->setText(QStringLiteral("abc"));
    EXPECT_EQ(price->error(), u"Required") << "the program's own fill is no user edit";
    EXPECT_TRUE(edited.isEmpty());

    form.clearErrors();
    EXPECT_FALSE(form.hasErrors());
    EXPECT_EQ(form.firstError(), QString());
}
