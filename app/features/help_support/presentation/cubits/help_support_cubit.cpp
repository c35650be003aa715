/*
 * Loads the help page's content through the repository and keeps it in one state, from which the
 * getters read. The question rows are derived: each delivered state passes through showRows, so a
 * finished load and a toggled question reach the list by the same path. Links are opened by
 * UrlLauncherHelper.
 */
#include "features/help_support/presentation/cubits/help_support_cubit.h"

#include "core/di/service_registry.h"
#include "core/utils/url_launcher_helper.h"
#include "features/help_support/domain/repositories/help_support_repository.h"
#include "platform/async/detach.h"

// QML creates the holder this way, as it can't pass a repository.
HelpSupportCubit::HelpSupportCubit(QObject *parent)
    : HelpSupportCubit(sl<HelpSupportRepository>(), parent)
{
}

HelpSupportCubit::HelpSupportCubit(std::shared_ptr<HelpSupportRepository> repository,
                                   QObject *parent)
    : HelpLoadCubit(HelpSupportState(), parent)
    , m_repository(std::move(repository))
    , m_faqItems(new ListModel<FaqRow>(this))
{
    // The model is already made in the initializer list, so showRows has a model to fill from the
    // first delivery on.
    listen(this, [this](const HelpSupportState &delivered) { showRows(delivered); });
}

HelpSupportCubit::~HelpSupportCubit() = default;

QCoro::Task<void> HelpSupportCubit::load()
{
    using Answer = Either<Failure, HelpSupportState::Changes>;
    // Captures the repository and a guard instead of this, so the coroutine touches no member of a
    // holder that was closed while it waited.
    const auto fetch = [repository = m_repository, alive = guard()]() -> QCoro::Task<Answer> {
        HelpSupportState::Changes loaded;
        // Stops asking once the holder is closed; runLoad drops what it gets then.
        const auto contact = co_await repository->getSupportContact();
        // The first failure ends the load, and the parts gathered so far are not handed on.
        if (contact.isLeft())
            co_return Answer::left(contact.leftValue());
        loaded.contact = contact.rightValue();
        if (!alive)
            co_return Answer::right(loaded);
        // The requests run one after another, so their pauses add up: at 200 ms for each answer, a
        // load takes about 600 ms.
        const auto faqItems = co_await repository->getFaqItems();
        if (faqItems.isLeft())
            co_return Answer::left(faqItems.leftValue());
        loaded.faqItems = faqItems.rightValue();
        if (!alive)
            co_return Answer::right(loaded);
        const auto appInfo = co_await repository->getAppInfo();
        if (appInfo.isLeft())
            co_return Answer::left(appInfo.leftValue());
        loaded.appInfo = appInfo.rightValue();
        co_return Answer::right(loaded);
    };
    // A lambda coroutine reads its captures from the lambda object, and this local one is gone
    // once load returns. It works because runLoad keeps its own copy until the load ends.
    return runLoad(fetch);
}

void HelpSupportCubit::startLoad()
{
    // QML can't await the task, so it is handed to detach.
    detach(load());
}

void HelpSupportCubit::toggleFaq(const QString &id)
{
    QStringList expanded = state().expandedFaqIds;
    // removeOne answers false when the id isn't there, which means the question was closed. From
    // {a, b}, toggling a leaves {b}; toggling it again gives {b, a}.
    if (!expanded.removeOne(id))
        expanded.append(id);
    emitState(state().copyWith({.expandedFaqIds = expanded}));
}

bool HelpSupportCubit::openWhatsApp(const QString &message) const
{
    // Reads nothing from the state, so unlike openWebsite it doesn't wait for a loaded contact.
    return UrlLauncherHelper::openWhatsApp(message);
}

bool HelpSupportCubit::openEmail(const QString &subject) const
{
    return UrlLauncherHelper::openEmail(subject);
}

bool HelpSupportCubit::openWebsite() const
{
    // Without a loaded contact this answers false and launches nothing.
    return state().contact && UrlLauncherHelper::openUrl(state().contact->websiteUrl);
}

QString HelpSupportCubit::phoneDisplay() const
{
    return state().contact ? state().contact->phoneDisplay : QString();
}

QString HelpSupportCubit::email() const
{
    return state().contact ? state().contact->email : QString();
}

QString HelpSupportCubit::websiteLabel() const
{
    return state().contact ? state().contact->websiteLabel : QString();
}

void HelpSupportCubit::showRows(const HelpSupportState &delivered)
{
    QList<FaqRow> rows;
    const QList<FaqItem> &items = delivered.faqItems;
    rows.reserve(items.size());
    for (qsizetype index = 0; index < items.size(); ++index) {
        const FaqItem &item = items.at(index);
        // Of three questions, the one at index 2 gets position 3 and is marked last. Open
        // questions are matched by id, so they stay open when a reload brings the items in another
        // order.
        rows.append({.item = item,
                     .position = int(index + 1),
                     .expanded = delivered.expandedFaqIds.contains(item.id),
                     .last = index == items.size() - 1});
    }
    // Replaces the rows but keeps the model object, since the faqItems property is declared
    // CONSTANT.
    m_faqItems->setRows(std::move(rows));
}

QString HelpSupportCubit::appVersion() const
{
    // Empty until the app info is loaded; hasAppInfo tells that case from an empty version.
    return state().appInfo ? state().appInfo->version : QString();
}

QString HelpSupportCubit::appBuild() const
{
    return state().appInfo ? state().appInfo->build : QString();
}
