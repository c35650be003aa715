import QtQuick
import app.core

// Tells the outcome of a state holder's action: the error toast with `errorMessage` when
// `status` becomes ActionStatus.Failure (or the failure's text changes while it stays failed),
// the success toast with `successText` (when given) when it becomes ActionStatus.Success. Each
// move is told once, after the holder's notification has updated both properties; a view that
// closes on success still shows the toast. A holder whose checks can refuse the same thing twice
// in a row (before any call) counts its refusals in `refusals`: each new count tells the failure
// again, with the same text. A refusal that only warns gives `failureType` "warning", one that
// only informs "info". A success
// that only informs gives `successType` "info"; `successOptions` takes AppSnackbar's options
// (title, incoming, outgoing, position). What the view does on a success (close, go on) goes in
// `onSucceeded`: once per move to ActionStatus.Success, after its toast, never again while the
// holder's other figures change. A notice of the view's own, with no holder behind it (a choice
// the service cannot take, a line added while its sheet stays open), fixes `status` and calls
// `notice(text)` each time it happens: told as that status's outcome, once per call.
QtObject {
    id: toasts

    property int status: ActionStatus.Initial
    property string errorMessage
    property string successText
    property int refusals: 0
    property string failureType: "error" // or "warning"
    property string successType: "success" // or "info"
    property var successOptions: ({})

    property bool pending: false
    property bool successPending: false
    // Fires once the holder's notification has been handled: both properties are current.
    property Timer later: Timer {
        interval: 0
        onTriggered: {
            const success = toasts.successPending && toasts.status === ActionStatus.Success;
            toasts.successPending = false;
            toasts.tell();
            if (success)
                toasts.succeeded();
        }
    }

    signal succeeded

    function tell() {
        if (!toasts.pending)
            return;
        toasts.pending = false;
        const failed = toasts.status === ActionStatus.Failure && toasts.errorMessage !== "";
        const toldSuccess = toasts.status === ActionStatus.Success && toasts.successText !== "";
        if (!failed && !toldSuccess)
            return;
        const text = failed ? toasts.errorMessage : toasts.successText;
        const type = failed ? toasts.failureType : toasts.successType;
        const options = failed ? {} : toasts.successOptions;
        if (type === "error")
            AppSnackbar.error(text);
        else if (type === "success")
            AppSnackbar.success(text, options);
        else
            AppSnackbar.show(text, type, options);
    }

    function notice(text: string) {
        if (toasts.status === ActionStatus.Failure)
            toasts.errorMessage = text;
        else
            toasts.successText = text;
        toasts.refusals += 1;
    }

    function tellLater() {
        toasts.pending = true;
        toasts.later.restart();
    }

    onStatusChanged: {
        successPending = status === ActionStatus.Success;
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
