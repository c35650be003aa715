import QtQuick
import app.core

// The band in the credit red on top of the credit screens: the back arrow (when `showBack`), an
// optional initials badge, the title over the subtitle, and the items declared inside it on the
// right.
Rectangle {
    id: header

    property string title
    property string subtitle
    property bool showBack: false
    property string initials
    property color badgeColor: Theme.info
    default property alias trailing: bar.trailing

    signal backClicked

    implicitHeight: 76
    color: Theme.alertRose

    PageHeader {
        id: bar

        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        title: header.title
        subtitle: header.subtitle
        showBack: header.showBack
        backName: "creditBack"
        titleName: "creditHeaderTitle"
        subtitleName: "creditHeaderSubtitle"
        titleWeight: 800
        subtitleWeight: 500
        subtitleColor: Theme.withAlpha(Theme.onPrimary, 0.85)
        tint: Theme.onPrimary
        gap: 10
        onBackClicked: header.backClicked()
        leading: CreditAvatar {
            visible: header.initials !== ""
            initials: header.initials
            tint: header.badgeColor
            size: 44
            bandStyle: true
        }
    }
}
