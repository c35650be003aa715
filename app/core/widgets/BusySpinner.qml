import QtQuick
import app.core

// A small turning arc that stands for "working".
Canvas {
    id: spinner

    property color color: Theme.onPrimary

    implicitWidth: 22
    implicitHeight: 22
    onColorChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        ctx.lineWidth = 2.5;
        ctx.lineCap = "round";
        ctx.strokeStyle = spinner.color;
        ctx.beginPath();
        ctx.arc(width / 2, height / 2, Math.min(width, height) / 2 - 2, 0, Math.PI * 1.5);
        ctx.stroke();
    }

    RotationAnimation on rotation {
        running: spinner.visible
        from: 0
        to: 360
        duration: 900
        loops: Animation.Infinite
    }
}
