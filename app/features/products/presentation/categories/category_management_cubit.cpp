/*
 * Keeps the list of product categories for a screen, filters it by a search text and sends adds,
 * changes and deletes to the repository. Loads go through the paged listing base as a single page,
 * while writes share runWrite, which changes the list after the repository has answered. Each
 * state change comes back through the listener set in the constructor, and showRows then rebuilds
 * the row model from the state and the query. The model is therefore derived data: change the
 * state or the query, not the rows. Code that resumes after a co_await checks its guard before it
 * touches the object again.
 */
#include "features/products/presentation/categories/category_management_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "features/products/domain/repositories/products_repository.h"

// The order is tied to the case numbers in roleValue: role 0 is the first name here, so a new role
// has to be added in both places.
QList<QByteArray> CategoryRow::roleNames()
{
    return {"categoryId", "name", "image"};
}

QVariant CategoryRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return category.id;
    case 1:
        return category.name;
    default:
        // Role 2, and any other number, gives the image; a category without one gives an empty
        // string rather than an invalid QVariant.
        return category.image.value_or(QString());
    }
}

CategoryManagementCubit::CategoryManagementCubit(QObject *parent)
    : CategoryManagementCubit(sl<ProductsRepository>(), parent)
{
}

namespace category_management_detail {
QCoro::Task<ListPage<ProductCategory>> fetchAll(std::shared_ptr<ProductsRepository> repository)
{
    auto call = repository->getCategories();
    const Either<Failure, QList<ProductCategory>> answer = co_await std::move(call);
    // The page type returned here has no place for a failure, so a Left leaves as an exception
    // that carries its message. Returning an empty page instead would make a failed load look like
    // a shop without categories.
    if (answer.isLeft())
        throw ServerException(answer.leftValue().message);
    co_return ListPage<ProductCategory>{.rows = answer.rightValue()};
}
} // namespace category_management_detail

// The base is built before the members, so the fetch lambda copies the repository pointer while
// the parameter still holds it; only then does m_repository take it over by move. The fetch
// ignores the query and page it is given, because one call returns the whole list.
CategoryManagementCubit::CategoryManagementCubit(std::shared_ptr<ProductsRepository> repository,
                                                 QObject *parent)
    : PagedListing(
          CategoryManagementState(),
          [repository](QString, PageRequest) {
              return category_management_detail::fetchAll(repository);
          },
          [](const ProductCategory &category) { return category.id; }, parent)
    , m_repository(std::move(repository))
    , m_rows(new ListModel<CategoryRow>(this))
{
    // Listening starts before load(), so that the states the first load emits already reach the
    // rows.
    listen(this, [this](const CategoryManagementState &) { showRows(); });
    // Sets the starting value without a signal; from here on showRows compares with it to decide
    // whether bodyChanged is due.
    m_body = shownBody();
    load();
}

CategoryManagementCubit::~CategoryManagementCubit() = default;

QCoro::Task<void> CategoryManagementCubit::loadCategories()
{
    return reloadFirstPage();
}

template <typename T>
QCoro::Task<bool> CategoryManagementCubit::runWrite(
    std::function<QCoro::Task<Either<Failure, T>>()> call,
    std::function<QList<ProductCategory>(const QList<ProductCategory> &, const T &)> apply)
{
    // Taken before the first suspension, because the object may be destroyed while the call runs.
    // After that only the local answer may be used, which is why the early return below still
    // reports the result but emits nothing.
    const auto alive = guard();
    CategoryManagementState saving = state();
    saving.writeStatus = ActionStatus::Loading;
    saving.writeErrorMessage.clear();
    emitState(std::move(saving));
    const Either<Failure, T> answer = co_await call();
    if (!alive)
        co_return answer.isRight();
    // Reads the state again instead of reusing the copy made before the call, so changes that
    // landed meanwhile survive. With rows [a, b], an add of c that is waiting while b is deleted
    // ends as [a, c], not [a, b, c].
    CategoryManagementState next = state();
    if (answer.isLeft()) {
        next.writeStatus = ActionStatus::Failure;
        next.writeErrorMessage = answer.leftValue().message;
    } else {
        next.writeStatus = ActionStatus::Success;
        next.rows = apply(next.rows, answer.rightValue());
    }
    emitState(std::move(next));
    co_return answer.isRight();
}

QCoro::Task<bool> CategoryManagementCubit::addCategory(QString name, std::optional<QString> image)
{
    // The lambda holds its own share of the repository and its own copy of the category, so it
    // depends on neither this object nor the parameters.
    const auto repository = m_repository;
    ProductCategory sent{.name = std::move(name), .image = std::move(image)};
    return runWrite<ProductCategory>(
        [repository, sent] { return repository->addCategory(sent); },
        [](const QList<ProductCategory> &current, const ProductCategory &created) {
            return current + QList<ProductCategory>{created};
        });
}

QCoro::Task<bool> CategoryManagementCubit::updateCategory(QString id, QString name,
                                                          std::optional<QString> image)
{
    const auto found = std::find_if(state().rows.cbegin(), state().rows.cend(),
                                    [&](const ProductCategory &row) { return row.id == id; });
    // An unknown or empty id makes no request, yet goes through the same Loading and then Failure
    // states as a real write, so observers handle both alike.
    if (found == state().rows.cend() || id.isEmpty()) {
        CategoryManagementState saving = state();
        saving.writeStatus = ActionStatus::Loading;
        saving.writeErrorMessage.clear();
        emitState(saving);
        emitFailure(QStringLiteral("Category not found"));
        co_return false;
    }
    // Kept as an index, since an iterator would not survive the list being replaced while the
    // write runs.
    const qsizetype position = found - state().rows.cbegin();
    const auto repository = m_repository;
    ProductCategory sent{.id = std::move(id), .name = std::move(name), .image = std::move(image)};
    QCoro::Task<bool> write = runWrite<ProductCategory>(
        [repository, sent] { return repository->updateCategory(sent); },
        [position, sent](const QList<ProductCategory> &current, const ProductCategory &changed) {
            // Another write may have moved the list meanwhile: replace the category where it
            // now stands.
            QList<ProductCategory> next = current;
            // The old index is just a first guess. If c was at 2 in [a, b, c] and a has been
            // deleted since, 2 is past the end of [b, c] and the search finds c at 1.
            qsizetype at = position;
            if (at >= next.size() || next.at(at).id != sent.id)
                at = std::find_if(next.cbegin(), next.cend(),
                                  [&](const ProductCategory &row) { return row.id == sent.id; }) -
                     next.cbegin();
            // When the category itself has gone, the search ends at size() and the list is
            // returned as it was, so a late change doesn't bring a deleted row back.
            if (at < next.size())
                next[at] = changed;
            return next;
        });
    co_return co_await std::move(write);
}

QCoro::Task<bool> CategoryManagementCubit::deleteCategory(QString id)
{
    const auto repository = m_repository;
    return runWrite<bool>([repository, id] { return repository->deleteCategory(id); },
                          [id](const QList<ProductCategory> &current, const bool &) {
                              QList<ProductCategory> next = current;
                              // Removes by id and not by position, so it holds if the list has
                              // moved, and rows that repeat the id go together.
                              next.removeIf(
                                  [&](const ProductCategory &row) { return row.id == id; });
                              return next;
                          });
}

void CategoryManagementCubit::load()
{
    detachReported(loadCategories());
}

void CategoryManagementCubit::remove(const QString &categoryId)
{
    // A second delete of a category whose delete still runs is ignored.
    if (m_deleting.contains(categoryId))
        return;
    m_deleting.insert(categoryId);
    CategoryManagementState deleting = state();
    deleting.deleteStatus = ActionStatus::Loading;
    deleting.deleteErrorMessage.clear();
    emitState(std::move(deleting));
    // The lambda captures nothing and takes the object and id as parameters: parameters are copied
    // into the coroutine frame, whereas captures would die with the temporary lambda at the first
    // suspension.
    detachReported([](CategoryManagementCubit *self, QString id) -> QCoro::Task<void> {
        const auto alive = self->guard();
        const bool deleted = co_await self->deleteCategory(id);
        if (!alive)
            co_return;
        // Released before the outcome is emitted, so a handler that reacts to a failure can ask
        // for the same delete again at once.
        self->m_deleting.remove(id);
        CategoryManagementState told = self->state();
        told.deleteStatus = deleted ? ActionStatus::Success : ActionStatus::Failure;
        if (!deleted) {
            // deleteCategory reports only true or false; the reason is the text runWrite left in
            // the write fields. A general translated text stands in when that is empty.
            const QString why = told.writeErrorMessage;
            told.deleteErrorMessage =
                !why.isEmpty() ? why
                               : AppLocalizations::tr(QStringLiteral("category_delete_error"));
        }
        self->emitState(std::move(told));
    }(this, categoryId));
}

void CategoryManagementCubit::emitFailure(const QString &message)
{
    CategoryManagementState failed = state();
    failed.writeStatus = ActionStatus::Failure;
    failed.writeErrorMessage = message;
    emitState(std::move(failed));
}

void CategoryManagementCubit::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    showRows();
}

QList<ProductCategory> CategoryManagementCubit::matching(const QList<ProductCategory> &categories,
                                                         const QString &query)
{
    // Only the comparison uses the trimmed, lower-case form: " TEA " finds "Green Tea", while
    // m_query keeps what was typed.
    const QString wanted = query.trimmed().toLower();
    if (wanted.isEmpty())
        return categories;
    QList<ProductCategory> found;
    for (const ProductCategory &category : categories) {
        if (category.name.toLower().contains(wanted))
            found.append(category);
    }
    return found;
}

void CategoryManagementCubit::showRows()
{
    QList<CategoryRow> rows;
    QHash<QString, int> seen;
    const QList<ProductCategory> shown = matching(state().rows, m_query);
    for (const ProductCategory &category : shown) {
        // Row keys have to differ even when an id is listed more than once. The post-increment
        // gives the number of earlier rows with that id, so three rows with id "x" get the keys
        // "x", "x#1" and "x#2".
        const int earlier = seen[category.id]++;
        rows.append(
            {.category = category,
             .rowKey = earlier == 0 ? category.id : category.id + u'#' + QString::number(earlier)});
    }
    m_rows->setRows(std::move(rows));
    // Worked out after the rows are set, so a bodyChanged handler already sees the new rows. The
    // signal is sent only when the value differs from the last one announced.
    const ListBody::Value shownNow = body(shown.size());
    if (shownNow != m_body) {
        m_body = shownNow;
        emit bodyChanged();
    }
}

ListBody::Value CategoryManagementCubit::shownBody() const
{
    return body(matching(state().rows, m_query).size());
}
