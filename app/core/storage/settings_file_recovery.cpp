#include "core/storage/settings_file_recovery.h"

#include "core/storage/shared_pref.h"

#include <QDir>

SettingsFileRecovery::SettingsFileRecovery(QObject *parent)
    : QObject(parent)
{
    const std::shared_ptr<PreferencesStore> store = SharedPref::openedStore();
    if (!store || !store->foundUnreadableFile())
        return;
    m_shown = true;
    m_path = QDir::toNativeSeparators(store->unreadableFileAt());
    m_messageKey = store->unreadableFileAt() == store->filePath()
                       ? QStringLiteral("settings_file_left_unreadable")
                       : QStringLiteral("settings_file_kept_aside");
}

void SettingsFileRecovery::dismiss()
{
    if (!m_shown)
        return;
    m_shown = false;
    emit shownChanged();
}
