/*
 * Loads the shop's categories through the repository and turns them into the rows of a type-ahead
 * list. The load's result lives in the cubit's state, while the typed text and the chosen id are
 * plain members. refresh() combines the three into rows and emits rowsChanged(), which also
 * notifies for the query, selection, status, error and add-button properties. A change to one of
 * these inputs therefore has to end in refresh(), or the view keeps showing old values.
 */
#include "features/products/presentation/form/product_category_picker.h"

#include "core/di/service_registry.h"
#include "features/products/domain/repositories/products_repository.h"

QList<QByteArray> ProductCategoryRow::roleNames()
{
    // The positions match the cases in roleValue(): 0 is categoryId, 1 name, 2 icon, and its
    // default branch answers selected. Change both together.
    return {"categoryId", "name", "icon", "selected"};
}

QVariant ProductCategoryRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return id;
    case 1:
        return name;
    case 2:
        return icon;
    default:
        return selected;
    }
}

ProductCategoryPicker::ProductCategoryPicker(QObject *parent)
    : ProductCategoryPicker(sl<ProductsRepository>(), parent)
{
}

ProductCategoryPicker::ProductCategoryPicker(std::shared_ptr<ProductsRepository> repository,
                                             QObject *parent)
    : Cubit(ProductCategoryPickerState(), parent)
    , m_repository(std::move(repository))
    , m_rows(new ListModel<ProductCategoryRow>(this))
{
}

void ProductCategoryPicker::load()
{
    if (status() == ActionStatus::Loading || status() == ActionStatus::Success)
        return;
    detachReported(loadNow());
}

QCoro::Task<void> ProductCategoryPicker::loadNow()
{
    const Guard alive = guard();
    // The local copy keeps the repository alive for the whole load, even if the picker is
    // destroyed while the answer is awaited.
    const std::shared_ptr<ProductsRepository> repository = m_repository;
    // A failed load is told and tried again on the next load(), never shown as no categories.
    auto action = runAction(
        {.status = ActionStatus::Loading},
        [repository]() -> QCoro::Task<ProductCategoryPickerState> {
            const Either<Failure, QList<ProductCategory>> answer =
                co_await repository->getCategories();
            if (answer.isLeft())
                co_return ProductCategoryPickerState{.status = ActionStatus::Failure,
                                                     .errorMessage = answer.leftValue().message};
            co_return ProductCategoryPickerState{.status = ActionStatus::Success,
                                                 .categories = answer.rightValue()};
        },
        [](const std::exception_ptr &error) {
            return ProductCategoryPickerState{.status = ActionStatus::Failure,
                                              .errorMessage = actionErrorText(error)};
        });
    // Runs between starting the action and awaiting it, so the view hears of the running load and
    // not only of its end.
    refresh();
    co_await std::move(action);
    // The picker may be gone after the await, so its members are touched only while the guard
    // holds.
    if (alive)
        refresh();
}

QString ProductCategoryPicker::iconFor(const std::optional<QString> &image)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("local_cafe"), QStringLiteral("local_cafe")},
        {QStringLiteral("devices"), QStringLiteral("devices")},
        {QStringLiteral("checkroom"), QStringLiteral("checkroom")},
        {QStringLiteral("watch"), QStringLiteral("watch")},
        {QStringLiteral("brush"), QStringLiteral("brush")},
        {QStringLiteral("edit"), QStringLiteral("edit")}};
    // A category without an image looks up an empty name, which is not in the table, and so gets
    // the generic icon as an unknown name does.
    return icons.value(image.value_or(QString()), QStringLiteral("category"));
}

void ProductCategoryPicker::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    refresh();
}

void ProductCategoryPicker::setSelectedId(const QString &id)
{
    if (m_selectedId == id)
        return;
    m_selectedId = id;
    refresh();
}

bool ProductCategoryPicker::showAddButton() const
{
    const QString wanted = m_query.trimmed().toLower();
    // Until a load succeeds, a name missing from the list does not prove that the shop lacks it,
    // so nothing is offered.
    if (wanted.isEmpty() || status() != ActionStatus::Success)
        return false;
    const QList<ProductCategory> &categories = state().categories;
    return std::none_of(categories.cbegin(), categories.cend(),
                        [&wanted](const ProductCategory &category) {
                            // Only a whole name counts as equal. With a category "Tea", typing "
                            // tea " hides the button, while "te" still lists Tea and keeps the
                            // button.
                            return category.name.trimmed().toLower() == wanted;
                        });
}

void ProductCategoryPicker::refresh()
{
    const QString wanted = m_query.trimmed().toLower();
    QList<ProductCategoryRow> shown;
    for (const ProductCategory &category : state().categories) {
        // A blank query is contained in every name, so it lists all categories. The chosen one
        // gets no exception: it drops out of the rows when its name does not match, though
        // m_selectedId keeps it.
        if (!category.name.toLower().contains(wanted))
            continue;
        shown.append({.id = category.id,
                      .name = category.name,
                      .icon = iconFor(category.image),
                      .selected = category.id == m_selectedId});
    }
    m_rows->setRows(std::move(shown));
    emit rowsChanged();
}
