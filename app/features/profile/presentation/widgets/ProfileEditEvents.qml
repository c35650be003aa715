pragma Singleton
import QtQuick

// Tells the profile page that an edit screen saved its section, so it reloads the profile.
QtObject {
    signal sectionSaved(string section)
}
