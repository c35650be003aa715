#pragma once

#include "core/theme/quillo_app_theme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class AppThemeCubit;

// The theme in force, for views: `import app`, then `color: Theme.background`. Every colour
// follows the attached AppThemeCubit; a change of theme blends the old palette into the new one
// over 200 ms (at once when the system asks for reduced motion).
class ThemeQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON

    // The root view's theme state holder; until one is attached the mode is system. Attaching
    // one takes its mode at once (the first frame has it); later changes blend.
    Q_PROPERTY(AppThemeCubit *cubit READ cubit WRITE setCubit NOTIFY cubitChanged)
    Q_PROPERTY(QString mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)

    // The palette (AppColorScheme), blended while the theme changes.
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceMuted READ surfaceMuted NOTIFY colorsChanged)
    Q_PROPERTY(QColor card READ card NOTIFY colorsChanged)
    Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor textTertiary READ textTertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor border READ border NOTIFY colorsChanged)
    Q_PROPERTY(QColor borderSubtle READ borderSubtle NOTIFY colorsChanged)
    Q_PROPERTY(QColor divider READ divider NOTIFY colorsChanged)
    Q_PROPERTY(QColor primarySoft READ primarySoft NOTIFY colorsChanged)
    Q_PROPERTY(QColor violetSoft READ violetSoft NOTIFY colorsChanged)
    Q_PROPERTY(QColor purpleSoft READ purpleSoft NOTIFY colorsChanged)
    Q_PROPERTY(QColor successSoft READ successSoft NOTIFY colorsChanged)
    Q_PROPERTY(QColor shadowLight READ shadowLight NOTIFY colorsChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY colorsChanged)
    Q_PROPERTY(QColor shadowStrong READ shadowStrong NOTIFY colorsChanged)
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged)

    // Theme colours beside the palette. `primary` is AppColors.primaryAdaptive.
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor navSelected READ navSelected NOTIFY colorsChanged)
    Q_PROPERTY(QColor brandIndigo READ brandIndigo CONSTANT)
    Q_PROPERTY(QColor lightIndigo READ lightIndigo CONSTANT)
    Q_PROPERTY(QColor deepIndigo READ deepIndigo CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor successOnDark READ successOnDark CONSTANT)
    Q_PROPERTY(QColor alertRose READ alertRose CONSTANT)
    Q_PROPERTY(QColor violet READ violet CONSTANT)
    Q_PROPERTY(QColor videoRed READ videoRed CONSTANT)
    // The success green that reads on the theme in force (successOnDark on the dark theme).
    Q_PROPERTY(QColor successAdaptive READ successAdaptive NOTIFY isDarkChanged)
    // Loading placeholder blocks; follows the theme at once, like isDark.
    Q_PROPERTY(QColor skeleton READ skeleton NOTIFY isDarkChanged)

    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)
    // True when the system asks for reduced motion: views skip their decorative animations.
    Q_PROPERTY(bool reducedMotion READ reducedMotion CONSTANT)

public:
    explicit ThemeQml(QObject *parent = nullptr);

    // Inter (Devanagari from Noto Sans Devanagari) at a pixel size and weight (100..900), with
    // extra letter spacing in pixels.
    Q_INVOKABLE QFont font(int pixelSize, int weight = 400, double letterSpacing = 0) const;
    // The theme's text styles, "displayLarge" ... "labelSmall" (unknown names: bodyMedium);
    // a pixel size or weight above 0 replaces the style's.
    Q_INVOKABLE QFont textFont(const QString &style, int pixelSize = 0, int weight = 0) const;
    // The style's line height in pixels (its factor times the pixel size).
    Q_INVOKABLE double textLineHeight(const QString &style, int pixelSize = 0) const;
    // The palette property a style is drawn in, for `color: Theme[Theme.textColorRole(s)]`.
    Q_INVOKABLE QString textColorRole(const QString &style) const;

    // `color` at `opacity` (0..1) of its own alpha.
    Q_INVOKABLE QColor withAlpha(const QColor &color, double opacity) const;
    // The channel-wise blend of two colours at t.
    Q_INVOKABLE QColor mix(const QColor &from, const QColor &to, double t) const;
    Q_INVOKABLE QColor lowerLightness(const QColor &color, double amount) const;

    AppThemeCubit *cubit() const { return m_cubit; }
    void setCubit(AppThemeCubit *cubit);
    QString mode() const;
    bool isDark() const { return m_target.isDark; }

    // The platform's light or dark preference, which the system mode follows.
    void setPlatformPrefersDark(bool prefersDark);
    // The theme the colours are heading to (the current one once a change has finished).
    const AppThemeData &targetTheme() const { return m_target; }
    const AppThemeData &currentTheme() const { return m_current; }

    QColor background() const { return m_current.colors.background; }
    QColor surface() const { return m_current.colors.surface; }
    QColor surfaceMuted() const { return m_current.colors.surfaceMuted; }
    QColor card() const { return m_current.colors.card; }
    QColor textPrimary() const { return m_current.colors.textPrimary; }
    QColor textSecondary() const { return m_current.colors.textSecondary; }
    QColor textTertiary() const { return m_current.colors.textTertiary; }
    QColor border() const { return m_current.colors.border; }
    QColor borderSubtle() const { return m_current.colors.borderSubtle; }
    QColor divider() const { return m_current.colors.divider; }
    QColor primarySoft() const { return m_current.colors.primarySoft; }
    QColor violetSoft() const { return m_current.colors.violetSoft; }
    QColor purpleSoft() const { return m_current.colors.purpleSoft; }
    QColor successSoft() const { return m_current.colors.successSoft; }
    QColor shadowLight() const { return m_current.colors.shadowLight; }
    QColor shadow() const { return m_current.colors.shadow; }
    QColor shadowStrong() const { return m_current.colors.shadowStrong; }
    QColor error() const { return m_current.colors.error; }
    QColor primary() const { return m_current.primary; }
    QColor secondary() const { return m_current.secondary; }
    QColor onPrimary() const { return m_current.onPrimary; }
    QColor navSelected() const { return m_current.navSelected; }
    QColor brandIndigo() const;
    QColor lightIndigo() const;
    QColor deepIndigo() const;
    QColor success() const;
    QColor successOnDark() const;
    QColor alertRose() const;
    QColor violet() const;
    QColor videoRed() const;
    QColor successAdaptive() const;
    QColor skeleton() const;
    QString fontFamily() const;
    QString iconFontFamily() const;
    bool reducedMotion() const;

signals:
    void cubitChanged();
    void modeChanged();
    void isDarkChanged();
    void colorsChanged();

private:
    void applyTheme(bool animated);
    AppTextStyle styleOrDefault(const QString &style) const;

    QPointer<AppThemeCubit> m_cubit;
    QMetaObject::Connection m_cubitConnection;
    bool m_platformPrefersDark = false;
    AppThemeData m_from;
    AppThemeData m_current;
    AppThemeData m_target;
    QVariantAnimation m_change;
};
