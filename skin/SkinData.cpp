/*
 * Keeps the skin's settings and the theme unpacked from the stored block, and passes them to a
 * SkinEngine that exists only from Loaded on. Until Loaded, turning the skin on only records it.
 * Loaded creates the engine, hands over the settings, starts watching, and starts skinning when
 * the skin is on and usable; otherwise it turns the skin off.
 */
#include "SkinData.h"

#include "SkinBuiltIn.h"
#include "SkinEngine.h"
#include "SkinErrors.h"
#include "SkinPackage.h"
#include "TApplication.h"
#include "Timing.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

TSkinData::TSkinData(QObject *owner) : QObject(owner), m_skin3rd(builtInSkin3rd()) {}

TSkinData::~TSkinData() = default;

QString TSkinData::olderSkinMessage()
{
    // A carriage return marks the line break; showFailure turns it into '\n' for display.
    return QStringLiteral("This is Older Skin File") + u'\r' +
           QStringLiteral("Please update to new version !");
}

QString TSkinData::damagedSkinMessage()
{
    return QStringLiteral("The built-in skin is damaged and cannot be used.") + u'\r' +
           QStringLiteral("The program will run in the standard look.");
}

void TSkinData::setActive(bool on)
{
    if (on == m_active)
        return;
    m_active = on;
    // Skinning starts only once the component is loaded and has a usable theme; turning off
    // reaches the engine only if the engine exists.
    if (on && m_loaded && m_state == SkinState::Usable)
        startSkinning();
    else if (!on && m_engine)
        m_engine->setSkinning(false);
}

void TSkinData::setDisableTag(int tag)
{
    m_disableTag = tag;
    handOver();
}

void TSkinData::setSkinControls(const SkinRules::SkinControls &controls)
{
    m_controls = controls;
    handOver();
}

void TSkinData::setSkin3rd(const QStringList &rows)
{
    m_skin3rd = rows;
    handOver();
}

void TSkinData::handOver()
{
    // Before Loaded there is no engine and nothing happens; Loaded hands everything over then.
    if (m_engine)
        m_engine->setSettings({m_theme, m_controls, m_disableTag, m_skin3rd});
}

void TSkinData::setSkinStream(const QByteArray &block)
{
    // However the reading ends, the engine gets the skin it left.
    struct HandOverAtEnd
    {
        TSkinData *data;
        ~HandOverAtEnd() { data->handOver(); }
    } handOverAtEnd{this};
    const TimingScope timing("skin unpack and prepare");
    m_stream = block;
    // Cleared first, so a failed read leaves no theme from an earlier block.
    m_theme.reset();
    m_state = SkinState::None;
    const SkinPackage::Result result = SkinPackage::read(block, m_allocate);
    QString problem = result.problem;
    switch (result.status) {
    case SkinPackage::Status::Empty:
        // An empty block leaves the state at None and shows no message; Loaded then turns the skin
        // off.
        return;
    case SkinPackage::Status::NoMemory:
        throw ESkinMemory(QString::fromLatin1(SkinErrors::NoMemory));
    case SkinPackage::Status::OlderFormat:
        m_state = SkinState::Unusable;
        showFailure(olderSkinMessage(), false);
        return;
    case SkinPackage::Status::Usable:
        // When the entries make no theme, fromEntries may set problem, and the block is treated as
        // damaged below.
        if (auto theme = SkinTheme::fromEntries(result.entries, &problem)) {
            m_theme = std::make_shared<const SkinTheme>(std::move(*theme));
            m_state = SkinState::Usable;
            return;
        }
        break;
    case SkinPackage::Status::Damaged:
        break;
    }
    m_state = SkinState::Unusable;
    qWarning("skin: the embedded skin is damaged: %s", qPrintable(problem));
    showFailure(damagedSkinMessage(), true);
}

namespace {

// The application title, as the caption of the skin's message boxes.
QString skinCaption()
{
    // Without an application object the caption is empty.
    return Application ? Application->Title() : QString();
}

} // namespace

void TSkinData::showFailure(const QString &text, bool warning)
{
    // Shown before the watch starts, so the box keeps the standard look. A
    // line break is a carriage return in the text; the label breaks at '\n'.
    QString shown = text;
    shown.replace(u'\r', u'\n');
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::NoIcon, skinCaption(), shown,
                    QMessageBox::Ok);
    // The property keeps the text as given, carriage returns included.
    box.setProperty("daixiSkinMessage", text);
    box.exec();
}

void TSkinData::Loaded()
{
    m_loaded = true;
    if (!m_engine)
        m_engine = new SkinEngine(this);
    handOver();
    m_engine->startWatching();
    if (!m_active)
        return;
    if (m_state == SkinState::Usable)
        startSkinning();
    else
        m_active = false;
}

void TSkinData::startSkinning()
{
    m_engine->setSkinning(true);
}

bool TSkinData::isSkinning() const
{
    return m_engine && m_engine->isSkinning();
}
