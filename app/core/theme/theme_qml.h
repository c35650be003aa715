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
    // Amber of warnings, pending and low stock.
    Q_PROPERTY(QColor warning READ warning NOTIFY colorsChanged)
    // Red of failures and out of stock.
    Q_PROPERTY(QColor danger READ danger NOTIFY colorsChanged)
    // Blue of information and states in progress.
    Q_PROPERTY(QColor info READ info NOTIFY colorsChanged)
    // Fill of a success badge.
    Q_PROPERTY(QColor successContainer READ successContainer NOTIFY colorsChanged)
    // Success text and icons, on a badge or a surface.
    Q_PROPERTY(QColor onSuccessContainer READ onSuccessContainer NOTIFY colorsChanged)
    // Fill of a warning badge.
    Q_PROPERTY(QColor warningContainer READ warningContainer NOTIFY colorsChanged)
    // Warning text and icons, on a badge or a surface.
    Q_PROPERTY(QColor onWarningContainer READ onWarningContainer NOTIFY colorsChanged)
    // Fill of a danger badge.
    Q_PROPERTY(QColor dangerContainer READ dangerContainer NOTIFY colorsChanged)
    // Danger text and icons, on a badge or a surface.
    Q_PROPERTY(QColor onDangerContainer READ onDangerContainer NOTIFY colorsChanged)
    // Fill of an information badge.
    Q_PROPERTY(QColor infoContainer READ infoContainer NOTIFY colorsChanged)
    // Information text and icons, on a badge or a surface.
    Q_PROPERTY(QColor onInfoContainer READ onInfoContainer NOTIFY colorsChanged)
    // Fill of a neutral badge (cancelled, draft).
    Q_PROPERTY(QColor neutralContainer READ neutralContainer NOTIFY colorsChanged)
    // Neutral badge text and icons.
    Q_PROPERTY(QColor onNeutralContainer READ onNeutralContainer NOTIFY colorsChanged)
    // Chart series and figure accents.
    Q_PROPERTY(QColor seriesTeal READ seriesTeal NOTIFY colorsChanged)
    Q_PROPERTY(QColor seriesEmerald READ seriesEmerald NOTIFY colorsChanged)
    Q_PROPERTY(QColor seriesViolet READ seriesViolet NOTIFY colorsChanged)
    Q_PROPERTY(QColor seriesAmber READ seriesAmber NOTIFY colorsChanged)
    Q_PROPERTY(QColor seriesCyan READ seriesCyan NOTIFY colorsChanged)
    // Brand gradient of headers and the splash, top to bottom.
    Q_PROPERTY(QColor heroStart READ heroStart NOTIFY colorsChanged)
    Q_PROPERTY(QColor heroEnd READ heroEnd NOTIFY colorsChanged)
    Q_PROPERTY(QColor heroDeep READ heroDeep NOTIFY colorsChanged)
    Q_PROPERTY(QColor heroDeepest READ heroDeepest NOTIFY colorsChanged)
    // The sign-in screens' brand panel.
    Q_PROPERTY(QColor brandPanelStart READ brandPanelStart NOTIFY colorsChanged)
    Q_PROPERTY(QColor brandPanelEnd READ brandPanelEnd NOTIFY colorsChanged)
    // Behind a missing or loading picture.
    Q_PROPERTY(QColor imagePlaceholder READ imagePlaceholder NOTIFY colorsChanged)
    // Behind map tiles.
    Q_PROPERTY(QColor mapBackground READ mapBackground NOTIFY colorsChanged)
    // Black for scrims and veils, used at an alpha.
    Q_PROPERTY(QColor scrim READ scrim NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY colorsChanged)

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
    Q_PROPERTY(QColor successStrong READ successStrong CONSTANT)
    Q_PROPERTY(QColor cyan READ cyan CONSTANT)
    Q_PROPERTY(QColor googleBlue READ googleBlue CONSTANT)
    Q_PROPERTY(QColor whatsappGreen READ whatsappGreen CONSTANT)
    // Deep fills under white text: a customer's due and wallet badges.
    Q_PROPERTY(QColor successDeep READ successDeep CONSTANT)
    Q_PROPERTY(QColor dangerDeep READ dangerDeep CONSTANT)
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
    QColor warning() const { return m_current.colors.warning; }
    QColor danger() const { return m_current.colors.danger; }
    QColor info() const { return m_current.colors.info; }
    QColor successContainer() const { return m_current.colors.successContainer; }
    QColor onSuccessContainer() const { return m_current.colors.onSuccessContainer; }
    QColor warningContainer() const { return m_current.colors.warningContainer; }
    QColor onWarningContainer() const { return m_current.colors.onWarningContainer; }
    QColor dangerContainer() const { return m_current.colors.dangerContainer; }
    QColor onDangerContainer() const { return m_current.colors.onDangerContainer; }
    QColor infoContainer() const { return m_current.colors.infoContainer; }
    QColor onInfoContainer() const { return m_current.colors.onInfoContainer; }
    QColor neutralContainer() const { return m_current.colors.neutralContainer; }
    QColor onNeutralContainer() const { return m_current.colors.onNeutralContainer; }
    QColor seriesTeal() const { return m_current.colors.seriesTeal; }
    QColor seriesEmerald() const { return m_current.colors.seriesEmerald; }
    QColor seriesViolet() const { return m_current.colors.seriesViolet; }
    QColor seriesAmber() const { return m_current.colors.seriesAmber; }
    QColor seriesCyan() const { return m_current.colors.seriesCyan; }
    QColor heroStart() const { return m_current.colors.heroStart; }
    QColor heroEnd() const { return m_current.colors.heroEnd; }
    QColor heroDeep() const { return m_current.colors.heroDeep; }
    QColor heroDeepest() const { return m_current.colors.heroDeepest; }
    QColor brandPanelStart() const { return m_current.colors.brandPanelStart; }
    QColor brandPanelEnd() const { return m_current.colors.brandPanelEnd; }
    QColor imagePlaceholder() const { return m_current.colors.imagePlaceholder; }
    QColor mapBackground() const { return m_current.colors.mapBackground; }
    QColor scrim() const { return m_current.colors.scrim; }
    QColor inverseSurface() const { return m_current.colors.inverseSurface; }
    QColor onInverseSurface() const { return m_current.colors.onInverseSurface; }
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
    QColor successStrong() const;
    QColor cyan() const;
    QColor googleBlue() const;
    QColor whatsappGreen() const;
    QColor successDeep() const;
    QColor dangerDeep() const;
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
