#include "features/products/presentation/form/product_category_picker.h"

#include "core/di/service_registry.h"
#include "features/products/domain/repositories/products_repository.h"
#include "platform/async/detach.h"

#include <QPointer>

QList<QByteArray> ProductCategoryRow::roleNames()
{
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
    : QObject(parent)
    , m_repository(std::move(repository))
    , m_rows(new ListModel<ProductCategoryRow>(this))
{
}

void ProductCategoryPicker::load()
{
    if (m_status == ActionStatus::Loading || m_status == ActionStatus::Success)
        return;
    detach(loadNow());
}

QCoro::Task<void> ProductCategoryPicker::loadNow()
{
    const QPointer<ProductCategoryPicker> alive(this);
    const std::shared_ptr<ProductsRepository> repository = m_repository;
    m_status = ActionStatus::Loading;
    emit rowsChanged();
    const Either<Failure, QList<ProductCategory>> answer = co_await repository->getCategories();
    if (!alive)
        co_return;
    // A failed load is told and tried again on the next load(), never shown as no categories.
    m_status = answer.isRight() ? ActionStatus::Success : ActionStatus::Failure;
    m_errorMessage = answer.isRight() ? QString() : answer.leftValue().message;
    m_categories = answer.isRight() ? answer.rightValue() : QList<ProductCategory>();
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
    if (wanted.isEmpty() || m_status != ActionStatus::Success)
        return false;
    return std::none_of(m_categories.cbegin(), m_categories.cend(),
                        [&wanted](const ProductCategory &category) {
                            return category.name.trimmed().toLower() == wanted;
                        });
}

void ProductCategoryPicker::refresh()
{
    const QString wanted = m_query.trimmed().toLower();
    QList<ProductCategoryRow> shown;
    for (const ProductCategory &category : m_categories) {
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
