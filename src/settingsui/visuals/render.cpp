/*
 * Draws one frame of a triangle model onto a surface. The data runs through a chain of arrays:
 * points_ is turned into rotated_, shifted into world_ and projected into screen_, from which
 * visible_ and the drawing follow. A stage reads what the one before it wrote, so the order of
 * calls in RenderObject matters. points_ is only read, so rounding does not pile up from frame to
 * frame.
 */
#include <cmath>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "settingsui/visuals/cls3dObject.h"

namespace settingsui {

namespace {

constexpr double kPi = 3.141593;

double DegreesToRadians(int32_t degrees) {
    return degrees * kPi / 180.0;
}

// Once per frame, so an angle far out of range comes back only slowly.
int32_t intoRange(int32_t angle) {
    // One turn is taken off per call: 725 becomes 365 and, a frame later, 5. An angle of 360
    // stays, which poses the model just as 0 does.
    if (angle > 360) {
        return angle - 360;
    }
    if (angle < 0) {
        return angle + 360;
    }
    return angle;
}

ui::Point pixel(double x, double y) {
    return {runtime::toLong(x), runtime::toLong(y)};
}

}  // namespace

void cls3dObject::RenderObject() {
    if (surface_ == nullptr) {
        // Like any object used before it is set, a failure for the caller.
        throw runtime::makeError(runtime::err::kObjectVariableNotSet, "cls3dObject");
    }
    ApplyRotation();
    ApplyTranslation();
    ProjectPoints();
    ComputeVisibility();
    DrawFaces();
}

void cls3dObject::ApplyRotation() {
    rotateX_ = intoRange(rotateX_);
    rotateY_ = intoRange(rotateY_);
    rotateZ_ = intoRange(rotateZ_);
    const double cx = std::cos(DegreesToRadians(rotateX_)), sx = std::sin(DegreesToRadians(rotateX_));
    const double cy = std::cos(DegreesToRadians(rotateY_)), sy = std::sin(DegreesToRadians(rotateY_));
    const double cz = std::cos(DegreesToRadians(rotateZ_)), sz = std::sin(DegreesToRadians(rotateZ_));
    const double k = ModelScale;
    for (size_t i = 0; i < points_.size(); ++i) {
        // The scale is applied in every step, so the model comes out k³
        // times its size; the page's framing is made for that.
        const Vec3& p = points_[i];
        // Turns about x, then y, then z; in another order the same angles give another pose. The
        // coordinate along the axis of a turn is scaled too, or the model would come out
        // stretched.
        const Vec3 a{p.x * k, (p.y * cx - p.z * sx) * k, (p.y * sx + p.z * cx) * k};
        const Vec3 b{(a.z * sy + a.x * cy) * k, a.y * k, (a.z * cy - a.x * sy) * k};
        rotated_[i] = {(b.x * cz - b.y * sz) * k, (b.x * sz + b.y * cz) * k, b.z * k};
    }
}

void cls3dObject::ApplyTranslation() {
    for (size_t i = 0; i < rotated_.size(); ++i) {
        world_[i] = {rotated_[i].x + translateX_, rotated_[i].y + translateY_, rotated_[i].z + translateZ_};
    }
}

void cls3dObject::ProjectPoints() {
    for (size_t i = 0; i < world_.size(); ++i) {
        const Vec3& w = world_[i];
        // Dividing by z gives the perspective: a point twice as far along z lands half as far from
        // the centre.
        screen_[i] = {FocalX * w.x / w.z + CenterX, (-w.y * FocalY * AspectFactor) / w.z + CenterY};
    }
}

void cls3dObject::ComputeVisibility() {
    for (size_t f = 0; f < faces_.size(); ++f) {
        const Vec2& p0 = screen_[size_t(faces_[f].a)];
        const Vec2& p1 = screen_[size_t(faces_[f].b)];
        const Vec2& p2 = screen_[size_t(faces_[f].c)];
        // The sign tells which way round a, b and c run on the surface. (0,0), (0,1), (1,0) gives
        // 1 and is drawn; with the last two swapped it gives -1 and is hidden. A face seen edge-on
        // gives 0 and is hidden too.
        visible_[f] = (p0.y - p2.y) * (p1.x - p0.x) - (p0.x - p2.x) * (p1.y - p0.y) > 0;
    }
}

void cls3dObject::DrawFaces() {
    ui::Canvas canvas(*surface_);
    for (size_t f = 0; f < faces_.size(); ++f) {
        if (!visible_[f]) {
            continue;
        }
        const Vec2& s0 = screen_[size_t(faces_[f].a)];
        const Vec2& s1 = screen_[size_t(faces_[f].b)];
        const Vec2& s2 = screen_[size_t(faces_[f].c)];
        const ui::Point p0 = pixel(s0.x, s0.y);
        const ui::Point p1 = pixel(s1.x, s1.y);
        const ui::Point p2 = pixel(s2.x, s2.y);
        if (WireFrame) {
            canvas.drawLine(p0, p1, ui::Color::black());
            canvas.drawLine(p1, p2, ui::Color::black());
            canvas.drawLine(p2, p0, ui::Color::black());
        } else {
            canvas.fillTriangle(p0, p1, p2, ui::colorFromOle(colours_[f]));
        }
    }
}

}  // namespace settingsui
