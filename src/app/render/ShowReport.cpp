// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/render/ShowReport.h"

#include "show/RenderingGame.h"
#include "transitions/ColorVerticalSwipePhoto.h"
#include "transitions/ExpandingCirclePhoto2.h"
#include "transitions/FourInOnePhoto.h"
#include "transitions/NullPhoto.h"
#include "transitions/PixelAlphaStripePhoto.h"
#include "transitions/PixelCheckeredPhoto.h"
#include "transitions/PixelRevealTurningDiamondPhoto.h"
#include "transitions/PrismPhoto.h"
#include "transitions/TilePhoto.h"
#include "transitions/TintPhoto.h"

#include <QJsonArray>

#include <string>
#include <string_view>

namespace Pellora::Render {

namespace {

// The class name of a component, for the classes a show is made of.
template <typename... Classes>
std::string_view ClassName(const Library::RTTI& object)
{
    // The fold over || stops at the first class whose type key equals the object's. If none
    // matches, the name stays "GameComponent".
    std::string_view name = "GameComponent";
    ((object.GetTypeKey() == Classes::TypeIdClass() ? (name = Classes::TypeName(), true) : false) || ...);
    return name;
}

// Any class not in this list is reported as "GameComponent".
std::string_view ComponentName(const Library::RTTI& object)
{
    return ClassName<Library::PerspectiveCamera, Library::OrthographicCamera, Rendering::Background,
        Rendering::SineWave, Rendering::Black, Rendering::Fake3DTextBigBmp, Rendering::BlurPhoto, Rendering::PlainText,
        Rendering::PlainWicText, Rendering::TintPhoto, Rendering::ColorVerticalSwipePhoto, Rendering::PixelCheckeredPhoto,
        Rendering::PixelRevealTurningDiamondPhoto, Rendering::NullPhoto, Rendering::ExpandingCirclePhoto2,
        Rendering::PixelAlphaStripePhoto, Rendering::PrismPhoto, Rendering::TilePhoto, Rendering::FourInOnePhoto>(object);
}

// Drop, and any value outside the three cases, leave the switch and return "Drop".
const char* MotionName(Rendering::MotionStyle motion)
{
    switch (motion) {
    case Rendering::MotionStyle::Side:
        return "Side";
    case Rendering::MotionStyle::Corner:
        return "Corner";
    case Rendering::MotionStyle::Drop:
        break;
    }
    return "Drop";
}

// The centres an expanding circle grows from, in texture coordinates; the photo's centre stands in
// for a point left at (0, 0).
QJsonArray DescribeCircles(Rendering::PhotoAnimation& animation)
{
    QJsonArray centres;
    // As<> gives null for any other effect, and then the empty array makes DescribeSlots leave out
    // "circleCentres".
    const auto* circle = animation.As<Rendering::ExpandingCirclePhoto2>();
    if (circle == nullptr || animation.Photos().empty()) {
        return centres;
    }
    const auto& params = circle->CircleParams();
    const auto& photo = *animation.Photos().front();
    // Height over width; a photo with no width counts as square, with an aspect of 1.
    const float aspect = photo.FloatWidth > 0.0f ? photo.FloatHeight / photo.FloatWidth : 1.0f;
    // A first centre at exactly (0, 0) counts as not set.
    const bool firstGiven = params.x0 != 0.0f || params.y0 != 0.0f;
    // The photo's centre, scaled to the longer side: 1920x1080 has aspect 0.5625 and gives [0.5,
    // 0.28125], while 1080x1920 gives [0.28125, 0.5].
    const QJsonArray centre = aspect <= 1.0f ? QJsonArray{0.5, 0.5 * aspect} : QJsonArray{0.5 / aspect, 0.5};
    centres.append(firstGiven ? QJsonArray{params.x0, params.y0} : centre);
    // The second centre is listed only when it is set; no default stands in for it.
    if (params.x1 != 0.0f || params.y1 != 0.0f) {
        centres.append(QJsonArray{params.x1, params.y1});
    }
    return centres;
}

// One object per timeline entry, with indices counting from 0 in timeline order.
QJsonArray DescribeSlots(const Rendering::RenderingGame& game)
{
    QJsonArray timelineSlots;
    int index = 0;
    for (const auto& entry : game.Timeline()) {
        QJsonArray photos;
        for (const auto& path : entry.photoPaths) {
            photos.append(QString::fromStdString(path.string()));
        }
        QJsonObject slot{
            {"index", index++},
            {"effect", QString::fromStdString(std::string(ComponentName(*entry.animation)))},
            {"start", entry.startTime},
            {"end", entry.endTime},
            {"hold", entry.holdTime},
            {"motion", MotionName(entry.motion)},
            {"leftToRight", entry.leftToRight},
            {"photoIndex", entry.photoIndex},
            {"photos", photos},
        };
        // Only expanding-circle slots get the "circleCentres" key.
        if (const QJsonArray centres = DescribeCircles(*entry.animation); !centres.isEmpty()) {
            slot.insert("circleCentres", centres);
        }
        timelineSlots.append(slot);
    }
    return timelineSlots;
}

// Every collage photo with the script it follows: drawn from start to end, both included.
QJsonArray DescribeCollages(const Rendering::RenderingGame& game)
{
    // One entry per collage photo, in the order game.Collages() gives them.
    QJsonArray collages;
    for (const auto& photo : game.Collages()) {
        collages.append(QJsonObject{
            {"script", photo->Script()},
            {"photo", QString::fromStdString(photo->PhotoPath().string())},
            {"start", photo->StartTime()},
            {"end", photo->EndTime()},
        });
    }
    return collages;
}

// The overlays drawn over the photos: start and end in show seconds from the first frame; the
// band lasts to the last frame of the show. Then the texts, each with what it says.
QJsonArray DescribeOverlays(const Rendering::RenderingGame& game)
{
    // Empty entries in the sine-wave list are skipped.
    QJsonArray overlays;
    for (const auto& wave : game.SineWaves()) {
        if (wave) {
            overlays.append(QJsonObject{
                {"component", "SineWave"},
                {"breathing", wave->Motion().breathing},
                {"start", 0.0},
                {"end", wave->EndTime()},
            });
        }
    }
    // The black overlay's end is the project duration, converted to qint64 for QJsonValue.
    if (game.GetBlack()) {
        overlays.append(QJsonObject{
            {"component", "Black"},
            {"start", 0.0},
            {"end", static_cast<qint64>(game.Project().m_Duration)},
        });
    }
    // Texts come after the band overlays, in the order game.Texts() gives them.
    for (const auto& text : game.Texts()) {
        overlays.append(QJsonObject{
            {"component", QString::fromStdString(text.component)},
            {"text", QString::fromStdString(text.text)},
            {"start", text.startTime},
            {"end", text.endTime},
        });
    }
    return overlays;
}

// Component class names in the order game.Components() gives them.
QJsonArray DescribeComponents(Rendering::RenderingGame& game)
{
    QJsonArray components;
    for (const auto& component : game.Components()) {
        components.append(QString::fromStdString(std::string(ComponentName(*component))));
    }
    return components;
}

} // namespace

// The durations and frame size come from both the project and the game; the nested arrays are
// built by the helpers above.
QJsonObject DescribeShow(Rendering::RenderingGame& game)
{
    const auto& project = game.Project();
    QJsonObject show{
        {"durationSeconds", static_cast<qint64>(project.m_Duration)},
        {"showLength", game.ShowLength()},
        {"timelineEnd", game.TimelineEnd()},
        {"width", static_cast<qint64>(game.ScreenWidth())},
        {"height", static_cast<qint64>(game.ScreenHeight())},
        {"fps", project.m_FPS},
        {"slots", DescribeSlots(game)},
        {"collages", DescribeCollages(game)},
        {"overlays", DescribeOverlays(game)},
        {"components", DescribeComponents(game)},
    };
    // Listed only with cuts on the beat, so that other shows are described as they always were.
    if (project.m_BeatCuts) {
        // Beat times in the order game.Beats() gives them, added as a "beats" key only when the
        // project cuts on the beat.
        QJsonArray beats;
        for (const double beat : game.Beats()) {
            beats.append(beat);
        }
        show.insert(QStringLiteral("beats"), beats);
    }
    return show;
}

} // namespace Pellora::Render
