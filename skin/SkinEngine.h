#pragma once

#include "SkinRules.h"
#include "SkinTheme.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <memory>

class QMenu;
class QWidget;
class SkinStyle;

// What the engine needs of the skin component's settings; the component
// hands them over whenever they change.
struct SkinSettings
{
    std::shared_ptr<const SkinTheme> theme; // none: nothing can be skinned
    SkinRules::SkinControls controls;
    int disableTag = 99;
    QStringList skin3rd;
};

// The watch on the thread's top-level windows: each is skinned as it is first
// shown, before the window manager maps it (or, if it was already on screen,
// at its first activation), at most once, and forgotten when destroyed. Pop-up menus are
// given the skin's style as they are polished.
class SkinEngine : public QObject
{
    Q_OBJECT
public:
    explicit SkinEngine(QObject *parent = nullptr);
    ~SkinEngine() override;

    void startWatching();
    void stopWatching();
    bool isWatching() const { return m_watching; }
    void setSettings(const SkinSettings &settings) { m_settings = settings; }
    // Skinning needs a usable skin in the settings.
    void setSkinning(bool on);
    bool isSkinning() const { return m_skinning; }

    bool isSkinned(const QWidget *window) const { return m_windows.contains(window); }
    int skinnedCount() const { return int(m_windows.size()); }
    SkinStyle *style() const { return m_style; }

    // How a control would be treated on a form of the program.
    SkinRules::Treatment treatmentOf(const QWidget *control) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool wantsSkin(const QWidget *window) const;
    void remember(QWidget *window);
    void skinWindow(QWidget *window);
    void treatControls(QWidget *window);
    void treatFormControl(QWidget *control);
    void treatDialogControl(QWidget *control);
    void apply(QWidget *control, SkinRules::Treatment treatment);
    void skinMenu(QMenu *menu);

    SkinSettings m_settings;
    SkinStyle *m_style = nullptr;
    QSet<const QWidget *> m_windows;
    bool m_watching = false;
    bool m_skinning = false;
};
