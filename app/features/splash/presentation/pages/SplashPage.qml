import QtQuick
import app.core
import app.features.splash

// The first screen of every launch: the brand scene plays while the state holder settles where
// the user goes next; the decision replaces this page.
Item {
    id: page

    objectName: "splashPage"

    SplashCubit {
        id: cubit

        onStateChanged: {
            if (cubit.location !== "")
                Router.go(cubit.location);
        }
    }

    SplashScene {
        anchors.fill: parent
    }

    Component.onCompleted: cubit.initialize()
    Component.onDestruction: cubit.close()
}
