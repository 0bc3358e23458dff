/*
 * Builds the main window from its generated layout, then adds the skin component and the clock
 * timer and hooks up the creation and close handlers. Each second the timer writes the current
 * date and time into status panel 4. Creation starts the browser's navigation, and closing asks
 * for confirmation.
 */
#include "SkinBuiltIn.h"
#include "Main_Frm.h"

#include "BuildSettings.h"

#include "Clock.h"
#include "DateTimeFormat.h"
#include "EmbeddedWB.h"
#include "SkinData.h"
#include "StatusBar.h"
#include "Timer.h"
#include "Timing.h"
#include "Unit_MessageBox.h"
#include "ui_Main_Frm.h"


// The program's single main form, handed to CreateForm in main.
TForm_Main *Form_Main = nullptr;

namespace {

// SkinData_Main as the layout stores it, settings in their stored order.
void loadSkinData_Main(TSkinData *skin)
{
    using namespace SkinRules;
    // Until the form calls Loaded, turning the skin on only records it; skinning starts there.
    skin->setActive(true);
    skin->setDisableTag(99);
    skin->setSkinControls(controlSet({xcMainMenu, xcPopupMenu, xcToolbar, xcControlbar, xcProgress,
                                      xcButton, xcBitBtn, xcSpeedButton, xcPanel, xcGroupBox,
                                      xcTab}));
    skin->setOptions({});
    skin->setSkin3rd(builtInSkin3rd());
    skin->setSkinStore(QStringLiteral("(Good)"));
    skin->setSkinFormtype(TSkinData::sfMainform);
    skin->setVersion(QStringLiteral("3.02.03.09"));
    skin->setMenuUpdate(false);
    skin->setMenuMerge(false);
    // Reading the block here can show a message box before the window appears, or throw when
    // memory runs out.
    skin->setSkinStream(builtInSkinStream());
}

} // namespace

TForm_Main::TForm_Main() = default;
TForm_Main::~TForm_Main() = default;

void TForm_Main::loadLayout()
{
    m_ui = std::make_unique<Ui::TForm_Main>();
    timingMark("layout");
    m_ui->setupUi(this);
    timingMark("layout set up");
    // Taken from the layout after setupUi has created them, so the handlers below can reach them.
    StatusBar_Main = m_ui->StatusBar_Main;
    WebBrowser = m_ui->WebBrowser;
    // Non-visual components, created after the layout in layout order.
    SkinData_Main = new TSkinData(this);
    SkinData_Main->setObjectName(QStringLiteral("SkinData_Main"));
    loadSkinData_Main(SkinData_Main);
    // Timer_Main: interval and enabled at their defaults (1000 ms, on);
    // attaching the tick handler starts it.
    Timer_Main = new TTimer(this);
    Timer_Main->setObjectName(QStringLiteral("Timer_Main"));
    Timer_Main->setOnTimer([this](QObject *sender) { Timer_MainTimer(sender); });
    OnCreate = [this](QObject *sender) { FormCreate(sender); };
    OnCloseQuery = [this](QObject *sender, bool &canClose) { FormCloseQuery(sender, canClose); };
}

void TForm_Main::Timer_MainTimer(QObject *)
{
    // The first m comes before any hour token, so it is the month, while mm after hh is minutes.
    // Month and day have no leading zeros; the time fields have them.
    StatusBar_Main->setPanelText(
        4, formatDateTime(QStringLiteral("yyyy\"年\"m\"月\"d\"日\" hh\":\"mm\":\"ss"),
                          Clock::currentDateTime()));
}

void TForm_Main::FormCreate(QObject *)
{
    SkinData_Main->setActive(true);
    WebBrowser->Navigate2(QStringLiteral(DAIXI_START_URL));
    timingMark("navigation started");
}

void TForm_Main::FormCloseQuery(QObject *, bool &canClose)
{
    // The window closes only when the box answers true.
    canClose = ShowMessageBox(QStringLiteral("确认退出系统？"));
}
