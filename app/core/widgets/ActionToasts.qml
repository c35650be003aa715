import QtQuick
import app.core

// Tells the outcome of a state holder's action: the error toast with `errorMessage` when
// `status` becomes ActionStatus.Failure (or the failure's text changes while it stays failed),
// the success toast with `successText` (when given) when it becomes ActionStatus.Success. Each
// move is told once, after the holder's notification has updated both properties; a view that
// closes on success still shows the toast. A holder whose checks can refuse the same thing twice
// in a row (before any call) counts its refusals in `refusals`: each new count tells the failure
// again, with the same text. A refusal that only warns gives `failureType` "warning".
QtObject {
    id: toasts

    property int status: ActionStatus.Initial
    property string errorMessage
    property string successText
    property int refusals: 0
    property string failureType: "error" // or "warning"

    property bool pending: false
    // Fires once the holder's notification has been handled: both properties are current.
    property Timer later: Timer {
        interval: 0
        onTriggered: toasts.tell()
    }

    function tell() {
        if (!toasts.pending)
            return;
        toasts.pending = false;
        if (toasts.status === ActionStatus.Failure && toasts.errorMessage !== "") {
            if (toasts.failureType === "error")
                AppSnackbar.error(toasts.errorMessage);
            else
                AppSnackbar.show(toasts.errorMessage, toasts.failureType);
        }
        else if (toasts.status === ActionStatus.Success && toasts.successText !== "")
            AppSnackbar.success(toasts.successText);
    }

    function tellLater() {
        toasts.pending = true;
        toasts.later.restart();
    }

    onStatusChanged: {
        if (status === ActionStatus.Failure || status === ActionStatus.Success)
            tellLater();
    }
    onErrorMessageChanged: {
        if (status === ActionStatus.Failure)
            tellLater();
    }
    onRefusalsChanged: tellLater()
    Component.onDestruction: tell()
}
