/*
 * Turns what the opened settings store reports about an unreadable file into one message key and a
 * path. All of it is decided in the constructor, so the store must be open by then; otherwise
 * nothing is shown.
 */
#include "core/storage/settings_file_recovery.h"

#include "core/storage/shared_pref.h"

#include <QDir>
#include <QFileInfo>

SettingsFileRecovery::SettingsFileRecovery(QObject *parent)
    : QObject(parent)
{
    const std::shared_ptr<PreferencesStore> store = SharedPref::openedStore();
    if (!store || !store->foundUnreadableFile())
        return;
    m_shown = true;
    m_path = QDir::toNativeSeparators(store->unreadableFileAt());
    // A path differing from the usual one means the file was moved, so the folder check matters
    // only when both are equal.
    if (store->unreadableFileAt() != store->filePath())
        m_messageKey = QStringLiteral("settings_file_kept_aside");
    else if (QFileInfo(store->filePath()).isDir())
        m_messageKey = QStringLiteral("settings_file_is_folder");
    else
        m_messageKey = QStringLiteral("settings_file_left_unreadable");
}

void SettingsFileRecovery::dismiss()
{
    if (!m_shown)
        return;
    m_shown = false;
    emit shownChanged();
}
