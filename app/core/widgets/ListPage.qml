import QtQuick
import app.core

// The body of a list screen, by its holder's ListBody: the skeleton while the first page loads,
// the error with Retry when a load failed with nothing shown, a message when the list is empty
// or nothing matches the search, else the rows. The screen gives the skeleton (`skeleton`) and
// the rows (the content) as items, and the texts; its header and layout stay its own.
// In a column it takes the height of what it shows, the message at its top; given a height
// (anchored), `centred` puts the message in its middle and lets the skeleton and rows fill it.
// An empty or no-match state without a title shows the rows instead, for a list that has
// nothing to say when it is empty.
// A load that failed while rows stay shown is told as an error toast, once for each failure:
// the screen gives the holder's `errorMessage` and `failuresOverRows`.
Item {
    id: listPage

    required property int body // ListBody.Value
    default property alias rows: rowsArea.data
    property alias skeleton: skeletonArea.data

    property string errorText
    property string errorMessage
    property int failuresOverRows: 0
    property string retryText: qsTr("retry")
    property string emptyIcon: "inbox"
    property string emptyTitle
    property string emptySubtitle
    property string emptyActionText
    property string emptyActionIcon
    property string noMatchIcon: "search_off"
    property string noMatchTitle
    property string noMatchActionText
    property bool centred: false
    property real messageTopPadding: 32
    property real messageWidth: Math.min(width, 480)

    // The parts' object names, for tests: <namePrefix>Skeleton, <namePrefix>Error,
    // <namePrefix>Empty and <namePrefix>NoMatch for the views, and the message's title and
    // button. A screen whose tests know older names sets them.
    property string namePrefix
    property string skeletonName: namePrefix + "Skeleton"
    property string errorName: namePrefix + "Error"
    property string emptyName: namePrefix + "Empty"
    property string noMatchName: namePrefix + "NoMatch"
    property string titleName: namePrefix + "MessageTitle"
    property string actionName: namePrefix + "MessageAction"

    readonly property bool showsRows: body === ListBody.Rows || (body === ListBody.Empty && emptyTitle === "") || (body === ListBody.NoMatch && noMatchTitle === "")
    readonly property bool showsMessage: body !== ListBody.Skeleton && !showsRows

    signal retry
    signal emptyAction
    signal noMatchAction

    onFailuresOverRowsChanged: {
        if (errorMessage !== "")
            AppSnackbar.error(errorMessage);
    }

    implicitHeight: body === ListBody.Skeleton ? skeletonArea.height : showsRows ? rowsArea.height : messageArea.implicitHeight

    Item {
        id: skeletonArea

        objectName: listPage.skeletonName
        width: listPage.width
        height: listPage.centred ? listPage.height : childrenRect.height
        visible: listPage.body === ListBody.Skeleton
    }
    Item {
        id: rowsArea

        width: listPage.width
        height: listPage.centred ? listPage.height : childrenRect.height
        visible: listPage.showsRows
    }
    // The message is made when it first shows and let go when it goes: a list that loads its
    // rows never makes it. Made by the Loader, it reaches the list's properties by id.
    Loader {
        id: messageArea

        active: listPage.showsMessage

        // qmllint disable unqualified
        sourceComponent: Column {
            id: message

            readonly property bool failed: listPage.body === ListBody.Error
            readonly property bool empty: listPage.body === ListBody.Empty
            readonly property string actionText: failed ? listPage.retryText : empty ? listPage.emptyActionText : listPage.noMatchActionText

            objectName: failed ? listPage.errorName : empty ? listPage.emptyName : listPage.noMatchName
            x: (listPage.width - width) / 2
            y: listPage.centred ? Math.max(0, (listPage.height - height) / 2) : 0
            width: listPage.messageWidth
            topPadding: listPage.centred ? 0 : listPage.messageTopPadding
            spacing: 12

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: message.failed ? "error_outline" : message.empty ? listPage.emptyIcon : listPage.noMatchIcon
                size: 48
                color: message.failed ? Theme.alertRose : Theme.textTertiary
            }
            Text {
                objectName: listPage.titleName
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: message.failed ? listPage.errorText : message.empty ? listPage.emptyTitle : listPage.noMatchTitle
                font: Theme.font(16, 700)
                color: Theme.textPrimary
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Text {
                width: parent.width
                visible: message.empty && listPage.emptySubtitle !== ""
                horizontalAlignment: Text.AlignHCenter
                text: listPage.emptySubtitle
                font: Theme.font(13, 500)
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
            AppButton {
                objectName: listPage.actionName
                anchors.horizontalCenter: parent.horizontalCenter
                visible: message.actionText !== ""
                iconName: message.empty ? listPage.emptyActionIcon : ""
                text: message.actionText
                onClicked: {
                    if (message.failed)
                        listPage.retry();
                    else if (message.empty)
                        listPage.emptyAction();
                    else
                        listPage.noMatchAction();
                }
            }
        }
        // qmllint enable unqualified
    }
}
