#include "features/profile/presentation/cubits/legal_page_loader.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/widgets/app_snackbar.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "platform/async/detach.h"

#include <QDesktopServices>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

LegalPageLoader::LegalPageLoader(QObject *parent)
    : LegalPageLoader(sl<ProfileRepository>(), parent)
{
}

LegalPageLoader::LegalPageLoader(std::shared_ptr<ProfileRepository> repository, QObject *parent)
    : QObject(parent)
    , m_repository(std::move(repository))
{
}

LegalPageLoader::~LegalPageLoader() = default;

void LegalPageLoader::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

QString LegalPageLoader::themedHtml(QString html, bool darkTheme)
{
    if (darkTheme) {
        static const QRegularExpression darkText(QStringLiteral(R"(color:\s*#333(333)?;?)"));
        html.replace(darkText, QStringLiteral("color: #ffffff;"));
    }
    return html;
}

void LegalPageLoader::open(const QString &path, const QString &title, bool darkTheme)
{
    if (m_loading)
        return;
    detach(load(path, title, darkTheme));
}

QCoro::Task<void> LegalPageLoader::load(QString path, QString title, bool darkTheme)
{
    const QPointer<LegalPageLoader> alive(this);
    const auto repository = m_repository;
    setLoading(true);
    const Either<Failure, QString> content = co_await repository->getLegalPage(path);
    if (!alive)
        co_return;
    setLoading(false);
    if (content.isLeft()) {
        AppSnackbar::error(AppLocalizations::trArgs(QStringLiteral("profile_legal_load_failed"),
                                                    {{QStringLiteral("name"), title}}));
        co_return;
    }
    const QString text = content.rightValue();
    if (text.startsWith(u"http://") || text.startsWith(u"https://")) {
        if (QDesktopServices::openUrl(QUrl(text)))
            co_return;
    }
    emit htmlReady(title, themedHtml(text, darkTheme));
}
