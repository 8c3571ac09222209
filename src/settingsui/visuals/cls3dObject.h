#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ui {
class Image;
}

namespace settingsui {

// Draws a small flat-shaded model (the built-in cube) into a picture
// surface, one frame per call; the visualisation page turns it a degree
// about each axis per frame. The caller paints the background first.
class cls3dObject {
public:
    // False: faces filled in their colours; True: black outlines.
    bool WireFrame = false;

    // Each angle rounded to whole degrees; an omitted one becomes 0.
    void SetRotations(std::optional<double> X = {}, std::optional<double> Y = {},
                      std::optional<double> Z = {});
    // Only the given components change.
    void SetTranslations(std::optional<double> Xpos = {}, std::optional<double> Ypos = {},
                         std::optional<double> ZPos = {});
    // Binds the surface, takes the camera from its size and builds the model.
    void LoadObject(ui::Image& DeviceContext, double lngCenterofWorldX, double lngCenterofWorldY,
                    double lngCenterofWorldZ, double dblScaleFactor, int32_t lngSetXRotation,
                    int32_t lngSetYRotation, int32_t lngSetZRotation);
    void RenderObject();

    int32_t RotateX() const noexcept { return rotateX_; }
    int32_t RotateY() const noexcept { return rotateY_; }
    int32_t RotateZ() const noexcept { return rotateZ_; }
    double TranslateX() const noexcept { return translateX_; }
    double TranslateY() const noexcept { return translateY_; }
    double TranslateZ() const noexcept { return translateZ_; }

private:
    friend struct cls3dObjectProbe;  // tests read the per-face visibility

    struct Vec3 {
        double x = 0, y = 0, z = 0;
    };
    struct Vec2 {
        double x = 0, y = 0;
    };
    struct Face {
        int32_t a = 0, b = 0, c = 0;
    };

    void ApplyRotation();
    void ApplyTranslation();
    void ProjectPoints();
    void ComputeVisibility();
    void DrawFaces();

    ui::Image* surface_ = nullptr;
    int32_t CenterX = 0;
    int32_t CenterY = 0;
    int32_t FocalX = 0;
    int32_t FocalY = 0;
    int32_t AspectFactor = 0;
    double ModelScale = 0;
    int32_t rotateX_ = 0;
    int32_t rotateY_ = 0;
    int32_t rotateZ_ = 0;
    double translateX_ = 0;
    double translateY_ = 0;
    double translateZ_ = 0;

    std::vector<Vec3> points_;
    std::vector<Face> faces_;
    std::vector<uint32_t> colours_;  // the system's colour values, red in the low byte

    std::vector<Vec3> rotated_;
    std::vector<Vec3> world_;
    std::vector<Vec2> screen_;
    std::vector<char> visible_;
};

}  // namespace settingsui
