pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.products

// The shop's categories: a header with their count and an add button, a search field, and one
// card per matching category, in one column below 600 wide, two from 600 and three from 1024.
// The list's body (placeholders, an error with Retry, no categories, no match) is a ListPage;
// pulling the list down reloads.
Rectangle {
    id: page

    readonly property int columns: width >= 1024 ? 3 : width >= 600 ? 2 : 1
    readonly property real cellWidth: (grid.width - (columns - 1) * 12) / columns
    readonly property real cellHeight: columns === 1 ? 80 : cellWidth / 2.8
    readonly property color accent: Theme.primary
    readonly property real pullThreshold: 64
    property string pendingDeleteId

    objectName: "categoriesPage"
    color: Theme.background
    Component.onDestruction: cubit.close()

    CategoryManagementCubit {
        id: cubit
    }
    ActionToasts {
        status: cubit.deleteStatus
        errorMessage: cubit.deleteErrorMessage
        successText: qsTr("category_deleted")
    }
    CategoryFormSheet {
        id: formSheet

        cubit: cubit
    }
    ConfirmDialog {
        id: deleteDialog

        namePrefix: "deleteCategoryDialog"
        title: qsTr("delete_category_confirm")
        message: qsTr("delete_category_desc")
        declineText: qsTr("cancel")
        confirmText: qsTr("delete")
        onConfirmed: cubit.remove(page.pendingDeleteId)
    }

    TapHandler {
        onTapped: page.forceActiveFocus()
    }

    Flickable {
        id: scroll

        objectName: "categoriesScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height + 1, content.height + 32)
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (contentY < -page.pullThreshold && cubit.loading === ListLoad.None)
                cubit.load();
        }
        onMovementStarted: page.forceActiveFocus()

        Column {
            id: content

            x: 16
            y: 12
            width: scroll.width - 32
            spacing: 16

            PageHeader {
                objectName: "categoriesHeader"
                width: parent.width
                title: qsTr("manage_categories")
                titleWeight: 800
                subtitle: I18n.trArgs("categories_count", {
                    "count": cubit.categoryCount
                })
                subtitleName: "categoriesCount"
                subtitleWeight: 500
                backName: "categoriesBackButton"
                onBackClicked: {
                    if (Router.canPop)
                        Router.pop();
                }

                IconButton {
                    objectName: "categoriesAddButton"
                    restColor: page.accent
                    pressedColor: Theme.lowerLightness(page.accent, 0.08)
                    ringColor: Theme.textPrimary
                    iconName: "add"
                    iconColor: Theme.onPrimary
                    tip: qsTr("add_category")
                    onClicked: formSheet.openNew()
                }
            }

            AppTextField {
                id: search

                objectName: "categoriesSearch"
                width: parent.width
                leftPadding: 44
                rightPadding: 44
                placeholderText: qsTr("search_category")
                onTextEdited: cubit.query = text

                AppIcon {
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    size: 20
                    color: Theme.textTertiary
                }
                IconButton {
                    objectName: "categoriesSearchClear"
                    anchors.right: parent.right
                    anchors.rightMargin: 2
                    anchors.verticalCenter: parent.verticalCenter
                    visible: cubit.query !== ""
                    iconName: "close"
                    iconColor: Theme.textSecondary
                    onClicked: {
                        search.clear();
                        cubit.query = "";
                    }
                }
            }

            BusySpinner {
                objectName: "categoriesRefreshing"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: cubit.loading !== ListLoad.None && cubit.categoryCount > 0
                color: page.accent
            }

            ListPage {
                width: parent.width
                body: cubit.body
                namePrefix: "categories"
                titleName: "categoriesEmptyTitle"
                actionName: "categoriesEmptyAction"
                messageTopPadding: 48
                errorText: cubit.errorMessage
                emptyIcon: "category"
                emptyTitle: qsTr("no_categories_found")
                emptySubtitle: qsTr("add_category_hint")
                emptyActionText: qsTr("add_category")
                emptyActionIcon: "add"
                noMatchTitle: qsTr("no_categories_found")
                noMatchActionText: qsTr("clear")
                onRetry: cubit.load()
                onEmptyAction: formSheet.openNew()
                onNoMatchAction: {
                    search.clear();
                    cubit.query = "";
                }

                skeleton: Flow {
                    width: parent.width
                    spacing: 12

                    Repeater {
                        model: 6

                        SharedShimmerBox {
                            width: page.cellWidth
                            height: page.cellHeight
                            radius: 16
                        }
                    }
                }

                Flow {
                    id: grid

                    objectName: "categoriesList"
                    width: parent.width
                    spacing: 12

                    Repeater {
                        model: cubit.categories

                        CategoryCard {
                            id: card

                            width: page.cellWidth
                            height: page.cellHeight
                            onEditRequested: formSheet.openEdit(card.categoryId, card.name, card.image)
                            onDeleteRequested: {
                                page.pendingDeleteId = card.categoryId;
                                deleteDialog.open();
                            }
                        }
                    }
                }
            }
        }
    }
}
