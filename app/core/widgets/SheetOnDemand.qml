import QtQuick
import QtQuick.Templates as T

// Holds a page's sheet (the one declared inside it) unmade until it is first asked for, then
// keeps it, with what was typed or chosen in it, while the page lives: a list screen opens
// without making the sheets it may never show. `sheet()` makes it when needed and gives it;
// `open()` opens it.
Item {
    id: holder

    default property Component component
    property T.Popup made: null

    function sheet(): T.Popup {
        if (!holder.made)
            holder.made = holder.component.createObject(holder) as T.Popup;
        return holder.made;
    }
    function open() {
        holder.sheet().open();
    }
}
