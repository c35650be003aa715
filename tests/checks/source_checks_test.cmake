# The source checks' own test: on a small tree of two features each check passes, and each fault
# planted in it, one at a time, fails its check naming the planted file and line (for a loop among
# the modules' declarations, the module's CMakeLists.txt). The clean tree holds the uses the
# checks allow, so a rule grown too wide fails too.
#
#   cmake -DCHECKS_DIR=<source>/cmake -DWORK_DIR=<a scratch folder> -P source_checks_test.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT CHECKS_DIR OR NOT WORK_DIR)
  message(FATAL_ERROR "source_checks_test: set CHECKS_DIR and WORK_DIR")
endif()

set(tree ${WORK_DIR}/tree)
set(modules ${WORK_DIR}/app_modules.cmake)
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/check_tree.cmake)
include(${CHECKS_DIR}/SourceLines.cmake)

# The modules' list: core and two features, beta's uses given.
function(_modules beta_uses)
  file(WRITE ${modules} "")
  foreach(module IN ITEMS platform shared core)
    file(APPEND ${modules} "set(module_folder_${module} \"${module}\")\n"
                           "set(module_uri_${module} \"app.${module}\")\nset(module_uses_${module} \"\")\n")
  endforeach()
  file(APPEND ${modules} "set(module_folder_alpha \"features/alpha\")\n"
                         "set(module_uri_alpha \"app.features.alpha\")\nset(module_uses_alpha \"beta\")\n"
                         "set(module_folder_beta \"features/beta\")\n"
                         "set(module_uri_beta \"app.features.beta\")\nset(module_uses_beta \"${beta_uses}\")\n")
endfunction()

# The clean tree: alpha uses beta. What each check lets through is written here.
_modules("")
_write(app/core/widgets/Card.qml "import QtQuick\\nRectangle { color: \"transparent\" }")
_write(app/core/theme/Palette.qml "import QtQuick\\nQtObject { readonly property color red: \"red\" }")
_write(app/features/beta/data/beta.h "#pragma once\\nstruct Beta {};")
_write(app/features/beta/presentation/beta_view.h "#pragma once\\nstruct BetaView {};")
_write(app/features/beta/presentation/BetaCard.qml "import QtQuick\\nimport app.core\\nItem {}")
_write(app/features/alpha/data/alpha.h "#pragma once\\n#include <QString>\\n#include <features/beta/data/beta.h>")
_write(app/features/alpha/domain/repositories/alpha_repository.h
       "#pragma once\\nclass AlphaRepository {\\n    virtual QCoro::Task<Either<Failure, Alpha>> alpha() = 0;\\n    virtual QCoro::Task<Either<Failure, std::optional<Alpha>>>\\n    latest() = 0;\\n    virtual QCoro::Task<\\n        Either<Failure, QList<Alpha>>> all() = 0;\\n    virtual QCoro::Task<Either<Failure,\\n                               std::optional<Alpha>>> first() = 0;\\n};")
_write(app/core/utils/names.h "#pragma once\\n#include <QString>")
_write(app/app_entry.h "#pragma once\\n#include \"core/utils/names.h\"")
_write(app/app_entry.cpp "#include \"app_entry.h\"\\n#include <core/utils/names.h>")
_write(app/core/theme/brand_colours.h "#pragma once\\ninline constexpr QRgb brandIndigo = 0xFF6366F1;\\ninline const QString brandName = QStringLiteral(\"#6366F1\");")
_write(app/features/alpha/data/icon.cpp
       "// A shop without its own colour is drawn blue (0xFF3B82F6, \"#3B82F6\").\\nQColor iconColour(const Shop &shop) { return shop.colour.value_or(AppColors::blue); }\\nconstexpr quint32 mask = 0xFFFF;")
_write(app/features/alpha/presentation/widgets/Row.qml "import QtQuick\\nItem {}")
_write(app/features/alpha/presentation/alpha_pages.cpp
       "QString ownPage() { return QStringLiteral(\"features/alpha/presentation/AlphaPage.qml\"); }\\nQString betaCard() { return QStringLiteral(\"qrc:/app/features/beta/presentation/BetaCard.qml\"); }")
_write(app/features/beta/presentation/BetaNote.qml
       "import QtQuick\\n// Shown beside \"features/alpha/presentation/AlphaPage.qml\"\\nItem { property url help: \"qrc:/app/features/beta/presentation/BetaCard.qml\" } // \"alpha/presentation\"")
_write(app/features/alpha/presentation/AlphaPage.qml
       "import QtQuick\\nimport app.features.beta\\nimport \"widgets\"\\nRectangle {\\n    color: Qt.lighter(Theme.primary, 1.1)\\n    border.color: Palette.color(\"indigo\", true)\\n}")
_write(app/features/alpha/presentation/alpha_cubit.h
       "#pragma once\\nclass AlphaCubit {\\n    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)\\n    Q_PROPERTY(QString saveErrorMessage READ saveErrorMessage\\n                   NOTIFY changed)\\n    Q_PROPERTY(QString stateError READ stateError NOTIFY changed)\\n    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY changed)\\n    Q_PROPERTY(ActionStatus::Value statesStatus READ statesStatus NOTIFY changed)\\n    Q_PROPERTY(bool isSearching READ isSearching NOTIFY changed)\\n    Q_PROPERTY(bool linkConnecting READ linkConnecting NOTIFY changed)\\npublic:\\n    void announceSaved(const QString &id) { emit saved(id); }\\nsignals:\\n    void saved(const QString &id);\\n    void stateChanged();\\n};")
_write(app/features/alpha/presentation/alpha_cubit.cpp
       "QCoro::Task<void> AlphaCubit::save()\\n{\\n    auto action = runAction(saving, [this] { return saved(); });\\n    co_await std::move(action);\\n    const QString path = QStringLiteral(\"/alpha\");\\n    co_await m_repository->save(path, std::move(m_draft));\\n}")
_write(app/features/alpha/presentation/chart_item.h "#pragma once\\nclass ChartItem : public QQuickPaintedItem {};")
_write(app/features/alpha/presentation/chart_item.cpp
       "void ChartItem::paint(QPainter *painter)\\n{\\n    painter->setBrush(QColor::fromRgba(AppColors::barEdge));\\n}")
_write(app/core/utils/shop_time.cpp "QDateTime shopNow() { return QDateTime::currentDateTime().toLocalTime(); }")
_write(app/features/alpha/data/ages.cpp "qint64 ageMs(const QDateTime &at) { return at.msecsTo(QDateTime::currentDateTimeUtc()); }")
_write(app/features/alpha/data/instants.cpp
       "// Not QDate::currentDate() nor QDateTime::currentDateTime(): the shop's day is ShopTime's.\\nQDateTime Till::currentDateTime() const { return m_opened; }\\nQDateTime opened(const Till &till) { return till.currentDateTime(); }\\nQDateTime fromToken(qint64 s) { return QDateTime::fromSecsSinceEpoch(s, Qt::UTC); }\\nQDateTime fromStore(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()); }\\nQDateTime shopAt(QDate day, QTime time);\\nQDateTime utcAt(QDate day, QTime time) { return QDateTime(day, time, Qt::UTC); }\\nconst char *hint = \"new Date() and toLocalTime() read the computer's clock\";")
_write(app/features/alpha/presentation/Elapsed.qml
       "import QtQuick\\nItem {\\n    property double startedMs: Date.now()\\n    // new Date() would be the computer's day\\n    property var started: new Date(startedMs)\\n    property var firstOfMonth: new Date(Date.UTC(2026, 0, 1))\\n}")
_write(app/features/alpha/presentation/Rank.qml "import QtQuick\\nText { property int rank: 1; text: \"#\" + rank }")
_write(app/core/services/raster.cpp "void raster(QImage &page) { page.fill(Qt::white); }")
_write(tests/alpha_test.cpp
       "struct SlowRepository {\\n    QCoro::Task<int> answer() { co_await QCoro::sleepFor(delay); co_return 1; }\\n};\\nTEST(Alpha, Waits)\\n{\\n    EXPECT_TRUE(spy.wait());\\n    while (clock.elapsed() < 300) {\\n        TestWait::letTimePass(50);\\n    }\\n}")

# Runs `check` over the tree; its exit code and output in `code_var` and `output_var`.
function(_run check code_var output_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DAPP_DIR=${tree}/app -DMODULES_FILE=${modules}
            -P ${CHECKS_DIR}/${check}.cmake
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${code_var} ${code} PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

set(checks CheckIncludeGraph CheckQmlReach CheckThemeColours CheckHolderConventions
           CheckTestWaits CheckCoAwaitTemporaries CheckRepositoryAnswers CheckShopClock)
set(failures)
foreach(check IN LISTS checks)
  _run(${check} code output)
  if(NOT code EQUAL 0)
    list(APPEND failures "${check} fails on the clean tree:\n${output}")
  endif()
endforeach()

# Plants `text` at `path`, runs `check` and expects it to fail naming `where`; then takes the file
# out again.
function(_expect_fails check path where text)
  _write(${path} "${text}")
  _run(${check} code output)
  file(REMOVE ${tree}/${path})
  string(FIND "${output}" "${where}" named)
  if(code EQUAL 0 OR named LESS 0)
    set(failures ${failures} "${check} let ${path} through (expected it to name ${where}):\n${output}"
        PARENT_SCOPE)
  endif()
endfunction()

# Includes and imports.
_expect_fails(CheckIncludeGraph app/features/beta/data/angle.h "features/beta/data/angle.h:2"
              "#pragma once\\n#include <features/alpha/data/alpha.h>")
_expect_fails(CheckIncludeGraph app/core/widgets/reach.h "core/widgets/reach.h:2"
              "#pragma once\\n#include <features/beta/data/beta.h>")
_expect_fails(CheckIncludeGraph app/features/alpha/data/view.h "features/alpha/data/view.h:2"
              "#pragma once\\n#include <features/beta/presentation/beta_view.h>")
_expect_fails(CheckIncludeGraph app/features/alpha/data/up.h "features/alpha/data/up.h:2"
              "#pragma once\\n#include \"../../beta/data/beta.h\"")
_expect_fails(CheckIncludeGraph app/features/alpha/data/moc.h "features/alpha/data/moc.h:3"
              "#pragma once\\nclass Holder {\\n    Q_MOC_INCLUDE(\"features/beta/data/beta.h\")\\n};")
_expect_fails(CheckIncludeGraph app/root_reach.h "root_reach.h:2"
              "#pragma once\\n#include <features/beta/data/beta.h>")
_expect_fails(CheckIncludeGraph app/features/alpha/data/via_root.h "features/alpha/data/via_root.h:2"
              "#pragma once\\n#include \"app_entry.h\"")
_expect_fails(CheckIncludeGraph app/features/alpha/data/loop.h "features/alpha/data/loop.h: includes itself"
              "#pragma once\\n#include \"features/alpha/data/loop.h\"")
_expect_fails(CheckQmlReach app/features/alpha/presentation/Whole.qml "features/alpha/presentation/Whole.qml:2"
              "import QtQuick\\nimport app\\nItem {}")
_expect_fails(CheckQmlReach app/core/widgets/Reach.qml "core/widgets/Reach.qml:2"
              "import QtQuick\\nimport app.features.beta\\nItem {}")
_expect_fails(CheckQmlReach app/features/beta/presentation/Undeclared.qml
              "features/beta/presentation/Undeclared.qml:2" "import QtQuick\\nimport app.features.alpha\\nItem {}")
_expect_fails(CheckQmlReach app/features/beta/presentation/Reach.qml "features/beta/presentation/Reach.qml:2"
              "import QtQuick\\nimport \"../../alpha/presentation\"\\nItem {}")
_expect_fails(CheckQmlReach app/features/alpha/presentation/Out.qml "features/alpha/presentation/Out.qml:2"
              "import QtQuick\\nimport \"../../../core/widgets\"\\nItem {}")
_expect_fails(CheckIncludeGraph app/features/beta/presentation/tabs.cpp "features/beta/presentation/tabs.cpp:2"
              "#include <QString>\\nconst char *page = \"alpha/presentation/AlphaPage.qml\";")
_expect_fails(CheckQmlReach app/features/beta/presentation/Opens.qml "features/beta/presentation/Opens.qml:3"
              "import QtQuick\\nLoader {\\n    source: \"qrc:/app/features/alpha/presentation/AlphaPage.qml\"\\n}")
_expect_fails(CheckQmlReach app/features/beta/presentation/Quoted.qml "features/beta/presentation/Quoted.qml:2"
              "import QtQuick\\nLoader { source: Qt.resolvedUrl('../../alpha/presentation/AlphaPage.qml') }")
_modules("alpha")
_expect_fails(CheckQmlReach app/features/beta/presentation/Back.qml "features/alpha/CMakeLists.txt"
              "import QtQuick\\nimport app.features.alpha\\nItem {}")
_expect_fails(CheckIncludeGraph app/features/beta/presentation/tabs.cpp
              "features/beta/presentation/tabs.cpp:2 names a path in features/alpha"
              "#include <QString>\\nconst char *page = \"features/alpha/presentation/AlphaPage.qml\";")
_modules("")

# Colours.
_expect_fails(CheckThemeColours app/features/alpha/presentation/Named.qml
              "app/features/alpha/presentation/Named.qml:3" "import QtQuick\\nRectangle {\\n    color: \"red\"\\n}")
_expect_fails(CheckThemeColours app/features/alpha/presentation/Hex.qml
              "app/features/alpha/presentation/Hex.qml:3" "import QtQuick\\nRectangle {\\n    color: \"#1a2b3c\"\\n}")
_expect_fails(CheckThemeColours app/features/alpha/presentation/chart_item.cpp
              "app/features/alpha/presentation/chart_item.cpp:3"
              "void ChartItem::paint(QPainter *painter)\\n{\\n    painter->setPen(QColorConstants::Svg::navy);\\n}")
_expect_fails(CheckThemeColours app/features/alpha/presentation/Channels.qml
              "app/features/alpha/presentation/Channels.qml:3"
              "import QtQuick\\nRectangle {\\n    color: Qt.rgba(base.r, base.g, base.b, 0.5)\\n}")
_expect_fails(CheckThemeColours app/features/alpha/presentation/chart_item.cpp
              "app/features/alpha/presentation/chart_item.cpp:3"
              "void ChartItem::paint(QPainter *painter)\\n{\\n    painter->setPen(QColor(\"#ff0000\"));\\n}")
_expect_fails(CheckThemeColours app/features/alpha/presentation/chart_item.cpp
              "app/features/alpha/presentation/chart_item.cpp:3"
              "void ChartItem::paint(QPainter *painter)\\n{\\n    painter->setPen(Qt::red);\\n}")
_expect_fails(CheckThemeColours app/features/alpha/presentation/chart_item.cpp
              "app/features/alpha/presentation/chart_item.cpp:3"
              "void ChartItem::paint(QPainter *painter)\\n{\\n    painter->setBrush(QColor(255, 255, 255, 13));\\n}")

foreach(colour IN ITEMS "\"Red\"" "\"#ff\" + \"0000\"" "\"#\" + \"ff0000\"" "Qt.color(\"#ff0000\")")
  string(MAKE_C_IDENTIFIER "${colour}" name)
  _expect_fails(CheckThemeColours app/features/alpha/presentation/Colour${name}.qml
                "app/features/alpha/presentation/Colour${name}.qml:3"
                "import QtQuick\\nRectangle {\\n    color: ${colour}\\n}")
endforeach()
_expect_fails(CheckThemeColours app/features/alpha/data/tint.cpp "app/features/alpha/data/tint.cpp:2"
              "#include <QColor>\\nconstexpr QRgb tint = 0xFF6366F1;")
_expect_fails(CheckThemeColours app/features/alpha/domain/shade.h "app/features/alpha/domain/shade.h:3"
              "#pragma once\\nstruct Shade {\\n    QString colour = QStringLiteral(\"#6366F1\");\\n};")

# Error properties and progress bools, each "<type>:<name>".
foreach(property IN ITEMS QString:lastError QString:saveError QString:errorKey QString:failureReason
                          bool:isLoading bool:isLoadingMore bool:loading bool:statesLoading bool:isScanning)
  string(REPLACE ":" ";" property "${property}")
  list(GET property 0 type)
  list(GET property 1 name)
  _expect_fails(CheckHolderConventions app/features/alpha/presentation/${name}.h
                "app/features/alpha/presentation/${name}.h:3"
                "#pragma once\\nclass Holder {\\n    Q_PROPERTY(${type} ${name} READ ${name} NOTIFY changed)\\n};")
endforeach()
_expect_fails(CheckHolderConventions app/features/alpha/presentation/split.h
              "app/features/alpha/presentation/split.h:3"
              "#pragma once\\nclass Holder {\\n    Q_PROPERTY(QString errorText\\n                   READ errorText NOTIFY changed)\\n};")

# Signals of a save.
_expect_fails(CheckHolderConventions app/features/alpha/presentation/saved.h
              "app/features/alpha/presentation/saved.h:5"
              "#pragma once\\nclass Holder {\\nsignals:\\n    void productChanged();\\n    void stockSaved(double newStock);\\n};")
_expect_fails(CheckHolderConventions app/features/alpha/presentation/Sheet.qml
              "app/features/alpha/presentation/Sheet.qml:3"
              "import QtQuick\\nItem {\\n    signal stockSaved(real newStock)\\n}")

# Toasts raised from C++.
_expect_fails(CheckHolderConventions app/features/alpha/presentation/notice.cpp
              "app/features/alpha/presentation/notice.cpp:3"
              "void AlphaCubit::announce()\\n{\\n    AppSnackbar::error(m_text);\\n}")

# Fixed waits in tests.
_expect_fails(CheckTestWaits tests/spy_test.cpp "tests/spy_test.cpp:3"
              "TEST(Spy, Waits)\\n{\\n    spy.wait(300);\\n}")
_expect_fails(CheckTestWaits tests/sleep_test.cpp "tests/sleep_test.cpp:4"
              "TEST(Sleep, Waits)\\n{\\n    QCoro::waitFor(\\n        QCoro::sleepFor(std::chrono::milliseconds(300)));\\n}")
_expect_fails(CheckTestWaits tests/busy_test.cpp "tests/busy_test.cpp:5"
              "TEST(Busy, Waits)\\n{\\n    QElapsedTimer clock;\\n    clock.start();\\n    while (clock.elapsed() < 300) {\\n        QCoreApplication::processEvents();\\n    }\\n}")

# Temporaries inside co_await.
_expect_fails(CheckCoAwaitTemporaries app/features/alpha/data/braced.cpp "app/features/alpha/data/braced.cpp:3"
              "QCoro::Task<void> f()\\n{\\n    co_await m_repository->save(Draft{.name = name});\\n}")
_expect_fails(CheckCoAwaitTemporaries app/features/alpha/data/built.cpp "app/features/alpha/data/built.cpp:3"
              "QCoro::Task<void> f()\\n{\\n    co_await store(key,\\n                   QString(text));\\n}")
_expect_fails(CheckCoAwaitTemporaries app/features/alpha/data/literal.cpp "app/features/alpha/data/literal.cpp:3"
              "QCoro::Task<void> f()\\n{\\n    co_await client->get(QStringLiteral(\"/alpha\"));\\n}")
_expect_fails(CheckCoAwaitTemporaries app/features/alpha/data/lambda.cpp "app/features/alpha/data/lambda.cpp:3"
              "QCoro::Task<void> f()\\n{\\n    co_await runAction(\\n        loading, [this] { return loaded(); });\\n}")

# Repository calls that answer something other than an Either.
_expect_fails(CheckRepositoryAnswers app/features/beta/domain/repositories/beta_repository.h
              "app/features/beta/domain/repositories/beta_repository.h:4"
              "#pragma once\\nclass BetaRepository {\\n    virtual QCoro::Task<Either<Failure, Beta>> beta() = 0;\\n    virtual QCoro::Task<bool> saveBeta(Beta beta) = 0;\\n};")

_expect_fails(CheckRepositoryAnswers app/features/beta/domain/repositories/split_repository.h
              "app/features/beta/domain/repositories/split_repository.h:3"
              "#pragma once\\nclass SplitRepository {\\n    virtual QCoro::Task<\\n        std::optional<Beta>> beta() = 0;\\n};")

# A subfolder of domain/repositories holds interfaces too.
_expect_fails(CheckRepositoryAnswers app/features/beta/domain/repositories/stock/beta_stock_repository.h
              "app/features/beta/domain/repositories/stock/beta_stock_repository.h:3"
              "#pragma once\\nclass BetaStockRepository {\\n    virtual QCoro::Task<std::optional<Beta>> stock() = 0;\\n};")

# Reads of the computer's day or time outside the shop's clock, each "<kind>|<expression>".
foreach(read IN ITEMS "cpp|QDate::currentDate()" "cpp|QTime::currentTime()"
                      "cpp|QDateTime::currentDateTime()" "cpp|at.toLocalTime()"
                      "cpp|QDateTime(day, time, Qt::LocalTime)" "cpp|QTimeZone::systemTimeZone()"
                      "cpp|*localtime(&at)" "cpp|localtime_r(&at, &parts)"
                      "cpp|QDateTime::fromMSecsSinceEpoch(ms)"
                      "cpp|QDateTime::fromSecsSinceEpoch(json.value(key).toInteger())"
                      "cpp|QDateTime(day, time)" "cpp|QDateTime{QDate(2026, 1, 1), QTime(9, 0)}"
                      "qml|new Date()" "qml|(new Date).getHours()" "qml|new Date(Date.now())" "qml|Date()"
                      "qml|at.setTime(Date.now())"
                      "qml|Qt.formatDate(day, 'd MMM')" "qml|day.toLocaleDateString()")
  string(REPLACE "|" ";" read "${read}")
  list(GET read 0 kind)
  list(GET read 1 expression)
  string(MAKE_C_IDENTIFIER "${expression}" name)
  if(kind STREQUAL "cpp")
    _expect_fails(CheckShopClock app/features/alpha/data/${name}.cpp "app/features/alpha/data/${name}.cpp:3"
                  "auto read()\\n{\\n    return ${expression};\\n}")
  else()
    _expect_fails(CheckShopClock app/features/alpha/presentation/${name}.qml
                  "app/features/alpha/presentation/${name}.qml:3" "import QtQuick\\nText {\\n    text: ${expression}\\n}")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
fail_on_problems("${failures}" "source check results were not as expected")
