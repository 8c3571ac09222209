/*
 * Prepares the state a model is drawn from: angles, position, camera values and geometry.
 * LoadObject comes first, since it binds the surface and overwrites angles and position,
 * discarding earlier SetRotations and SetTranslations calls. The surface is kept as a plain
 * pointer, so it must outlive its use here.
 */
#include "settingsui/visuals/cls3dObject.h"

#include <cmath>

#include "platform/runtime/Convert.h"
#include "platform/ui/Image.h"
#include "settingsui/visuals/CubeModel.h"

namespace settingsui {

namespace {

constexpr double kPi = 3.141593;
constexpr double kFieldOfView = 60.0;

}  // namespace

void cls3dObject::SetRotations(std::optional<double> X, std::optional<double> Y, std::optional<double> Z) {
    rotateX_ = runtime::toLong(X.value_or(0.0));
    rotateY_ = runtime::toLong(Y.value_or(0.0));
    rotateZ_ = runtime::toLong(Z.value_or(0.0));
}

void cls3dObject::SetTranslations(std::optional<double> Xpos, std::optional<double> Ypos,
                                  std::optional<double> ZPos) {
    if (Xpos) {
        translateX_ = *Xpos;
    }
    if (Ypos) {
        translateY_ = *Ypos;
    }
    if (ZPos) {
        translateZ_ = *ZPos;
    }
}

void cls3dObject::LoadObject(ui::Image& DeviceContext, double lngCenterofWorldX, double lngCenterofWorldY,
                             double lngCenterofWorldZ, double dblScaleFactor, int32_t lngSetXRotation,
                             int32_t lngSetYRotation, int32_t lngSetZRotation) {
    surface_ = &DeviceContext;
    translateX_ = lngCenterofWorldX;
    translateY_ = lngCenterofWorldY;
    translateZ_ = lngCenterofWorldZ;
    ModelScale = dblScaleFactor;
    rotateX_ = lngSetXRotation;
    rotateY_ = lngSetYRotation;
    rotateZ_ = lngSetZRotation;

    const double width = DeviceContext.width();
    const double height = DeviceContext.height();
    const double tangent = std::tan(kFieldOfView / 2.0 * kPi / 180.0);
    CenterX = runtime::toLong(width / 2.0);
    CenterY = runtime::toLong(height / 2.0);
    // Half the field of view is 30 degrees, with a tangent of about 0.577. A surface 400 wide has
    // its centre at 200 and a focal length of 346.
    FocalX = runtime::toLong(CenterX / tangent);
    FocalY = runtime::toLong(CenterY / tangent);
    AspectFactor = runtime::toLong(height / (0.75 * width));

    // Emptied first, so that loading again does not add a second cube to the first.
    points_.clear();
    faces_.clear();
    colours_.clear();
    for (std::string_view text : kCubePoints) {
        const std::vector<double> n = ModelNumbers(text);
        // at() throws if a text yields fewer than three numbers.
        points_.push_back({n.at(0), n.at(1), n.at(2)});
    }
    for (std::string_view text : kCubeFaces) {
        const std::vector<double> n = ModelNumbers(text);
        faces_.push_back({runtime::toLong(n.at(0)), runtime::toLong(n.at(1)), runtime::toLong(n.at(2))});
        // Pushed in step with faces_, so one index serves both: "0,1,2,65407" gives the face 0, 1,
        // 2 and the colour 65407.
        colours_.push_back(uint32_t(runtime::toLong(n.at(3))));
    }
    // One slot for each point, and below one for each face, so these arrays share the indices of
    // points_ and faces_.
    rotated_.assign(points_.size(), {});
    world_.assign(points_.size(), {});
    screen_.assign(points_.size(), {});
    visible_.assign(faces_.size(), 0);
}

}  // namespace settingsui
