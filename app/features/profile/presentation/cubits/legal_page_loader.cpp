/*
 * Fetches a legal page's text through the repository, then hands a web address to the desktop's
 * browser or emits HTML for a dialog. open() starts the work without waiting for it, and load()
 * runs it as a coroutine that moves the state from Loading to Success or Failure. The state tells
 * only the outcome; the page text itself travels in the htmlReady signal.
 */
#include "features/profile/presentation/cubits/legal_page_loader.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "platform/async/detach.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

LegalPageLoader::LegalPageLoader(QObject *parent)
    : LegalPageLoader(sl<ProfileRepository>(), parent)
{
}

LegalPageLoader::LegalPageLoader(std::shared_ptr<ProfileRepository> repository, QObject *parent)
    : Cubit(LegalPageState(), parent)
    , m_repository(std::move(repository))
{
}

LegalPageLoader::~LegalPageLoader() = default;

QString LegalPageLoader::themedHtml(QString html, bool darkTheme)
{
    if (darkTheme) {
        // The optional semicolon is matched too because the replacement brings its own:
        // "color:#333" and "color: #333333;" both become "color: #ffffff;".
        static const QRegularExpression darkText(QStringLiteral(R"(color:\s*#333(333)?;?)"));
        html.replace(darkText, QStringLiteral("color: #ffffff;"));
    }
    return html;
}

void LegalPageLoader::open(const QString &path, const QString &title, bool darkTheme)
{
    if (status() == ActionStatus::Loading)
        return;
    detachReported(load(path, title, darkTheme));
}

QCoro::Task<void> LegalPageLoader::load(QString path, QString title, bool darkTheme)
{
    const auto repository = m_repository;
    // Both failure paths below show this text; the service's own message is not used.
    const QString failedText = AppLocalizations::trArgs(QStringLiteral("profile_legal_load_failed"),
                                                        {{QStringLiteral("name"), title}});
    auto action = runAction(
        {.status = ActionStatus::Loading},
        [this, alive = guard(), repository, path, title, darkTheme,
         failedText]() -> QCoro::Task<LegalPageState> {
            const Either<Failure, QString> content = co_await repository->getLegalPage(path);
            // The loader may be destroyed during the fetch, so no member is touched before this
            // check.
            if (!alive)
                co_return LegalPageState();
            if (content.isLeft())
                co_return LegalPageState{.status = ActionStatus::Failure,
                                         .errorMessage = failedText};
            const QString text = content.rightValue();
            // openUrl runs only for a web address; when it returns false, the text goes on to
            // htmlReady.
            if ((text.startsWith(u"http://") || text.startsWith(u"https://")) &&
                QDesktopServices::openUrl(QUrl(text)))
                co_return LegalPageState{.status = ActionStatus::Success};
            emit htmlReady(title, themedHtml(text, darkTheme));
            co_return LegalPageState{.status = ActionStatus::Success};
        },
        [failedText](std::exception_ptr) {
            return LegalPageState{.status = ActionStatus::Failure, .errorMessage = failedText};
        });
    co_await std::move(action);
}
