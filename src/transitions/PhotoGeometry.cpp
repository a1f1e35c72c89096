// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/PhotoGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Rendering {

namespace {

// Writes quad number index of a mesh.
template <std::size_t N>
void PutQuad(std::span<TexturedVertex, N> mesh, std::size_t index, const QuadRect& rect, float z)
{
    // Quad index occupies vertices 4 * index to 4 * index + 3 of the mesh.
    WriteQuad(rect, z, mesh.subspan(index * 4).template first<4>());
}

// Unfolding state shared by all styles: the first piece grows with a over the first half of q, the
// others with r over the second half; a stays 1 and r 0 outside their halves, so one set of formulas
// covers both halves.
struct UnfoldStage
{
    // Growth of the first piece: from 0 to 1 over the first half of q.
    float a;
    // Growth of the other pieces: from 0 to 1 over the second half of q.
    float r;
};

UnfoldStage StageOf(float q)
{
    // Example: q = 0.25 gives a = 0.5, r = 0; q = 0.75 gives a = 1, r = 0.5.
    return {std::min(2.0f * q, 1.0f), std::max(2.0f * q - 1.0f, 0.0f)};
}

// The part of rect whose texture coordinates lie in uLow..uHigh x vLow..vHigh, as WriteQuad writes it
// at depth z and turned as rect is; false when that part has no area. Edges that stay the rect's keep
// its positions bit for bit, so cut pieces meet the whole quad's outline exactly.
bool CutTextureRange(const QuadRect& rect, float z, std::array<float, 2> u, std::array<float, 2> v,
    std::span<TexturedVertex, 4> out)
{
    // The requested range is intersected with the rect's texture range, whichever way round u0/u1
    // and vt/vb are stored.
    const float left = std::max(u[0], std::min(rect.u0, rect.u1));
    const float right = std::min(u[1], std::max(rect.u0, rect.u1));
    const float top = std::max(v[0], std::min(rect.vt, rect.vb));
    const float bottom = std::min(v[1], std::max(rect.vt, rect.vb));
    // Written with negations so that NaN bounds also count as empty.
    if (!(left < right) || !(top < bottom)) {
        return false;
    }
    // Maps a texture u to a position. A value equal to the rect's own u0 or u1 returns its x0 or
    // x1 unchanged; that keeps edges which are not cut exact.
    const auto x = [&](float at) {
        return at == rect.u0 ? rect.x0
            : at == rect.u1  ? rect.x1
                             : rect.x0 + (at - rect.u0) / (rect.u1 - rect.u0) * (rect.x1 - rect.x0);
    };
    // vb belongs to y0 and vt to y1, matching the vertex pairing in WriteQuad.
    const auto y = [&](float at) {
        return at == rect.vb ? rect.y0
            : at == rect.vt  ? rect.y1
                             : rect.y0 + (at - rect.vb) / (rect.vt - rect.vb) * (rect.y1 - rect.y0);
    };
    // Keeps a mirrored rect mirrored: when u0 > u1, the cut's right bound becomes its u0.
    const float u0 = rect.u0 <= rect.u1 ? left : right;
    const float u1 = rect.u0 <= rect.u1 ? right : left;
    const float vt = rect.vt <= rect.vb ? top : bottom;
    const float vb = rect.vt <= rect.vb ? bottom : top;
    WriteQuad({x(u0), x(u1), y(vb), y(vt), u0, u1, vt, vb}, z, out);
    return true;
}

}  // namespace

void WriteQuad(const QuadRect& rect, float z, std::span<TexturedVertex, 4> out)
{
    // Vertices go top-left, bottom-left, bottom-right, top-right, with vt paired with y1 and vb
    // with y0.
    out[0] = {{rect.x0, rect.y1, z, 1.0f}, {rect.u0, rect.vt}};
    out[1] = {{rect.x0, rect.y0, z, 1.0f}, {rect.u0, rect.vb}};
    out[2] = {{rect.x1, rect.y0, z, 1.0f}, {rect.u1, rect.vb}};
    out[3] = {{rect.x1, rect.y1, z, 1.0f}, {rect.u1, rect.vt}};
}

QuadRect RectOf(std::span<const TexturedVertex, 4> quad)
{
    // Reads the rectangle back from the vertex order WriteQuad writes; quads built any other way
    // are misread.
    return {quad[0].position[0], quad[2].position[0], quad[1].position[1], quad[0].position[1], quad[0].texcoord[0],
        quad[2].texcoord[0], quad[0].texcoord[1], quad[1].texcoord[1]};
}

PhotoExtents ComputePhotoExtents(float width, float height, float halfHeightWide, float halfHeightTall)
{
    PhotoExtents extents;
    // A missing or undecoded size gives default-constructed extents.
    if (width <= 0.0f || height <= 0.0f) {
        return extents;
    }
    // Example: 4000 x 3000 with both half-heights 0.6 gives hh 0.6, hw 0.8, U 1 and V 0.75. On a
    // square canvas the longer side spans the whole texture.
    extents.wide = width >= height;
    extents.hh = extents.wide ? halfHeightWide : halfHeightTall;
    extents.hw = extents.hh * width / height;
    extents.U = extents.wide ? 1.0f : width / height;
    extents.V = extents.wide ? height / width : 1.0f;
    return extents;
}

PhotoExtents FitPhotoExtents(float width, float height, float boxHalfWidth, float boxHalfHeight)
{
    PhotoExtents extents = ComputePhotoExtents(width, height, 1.0f, 1.0f);
    // Skips the scaling when ComputePhotoExtents produced no positive width.
    if (extents.hw > 0.0f) {
        // The smaller ratio makes the photo fit both box sides. Example: 3000 x 4000 in a 0.5 x
        // 0.9 box starts at hw 0.75, hh 1; the scale is 0.667, giving 0.5 x 0.667.
        const float scale = std::min(boxHalfWidth / extents.hw, boxHalfHeight / extents.hh);
        extents.hw *= scale;
        extents.hh *= scale;
    }
    return extents;
}

QuadRect FullQuad(const PhotoExtents& e)
{
    // Centred at the origin, with texture v 0 at the top edge y = hh.
    return {-e.hw, e.hw, -e.hh, e.hh, 0.0f, e.U, 0.0f, e.V};
}

QuadRect VisibleRect(MotionStyle style, int fromLeft, float t, const PhotoExtents& e)
{
    QuadRect rect = FullQuad(e);
    const bool horizontal = style == MotionStyle::Side || style == MotionStyle::Corner;
    const bool vertical = style == MotionStyle::Drop || style == MotionStyle::Corner;
    // With fromLeft 0, the photo's left part is shown at the right side and widens leftwards.
    // Example: t 0.25, hw 0.8 gives x0 = 0.4 and u1 = 0.25 U. Otherwise the right part is shown
    // growing from the left.
    if (horizontal && fromLeft == 0) {
        rect.x0 = e.hw - 2.0f * e.hw * t;
        rect.u1 = e.U * t;
    } else if (horizontal) {
        rect.x1 = -e.hw + 2.0f * e.hw * t;
        rect.u0 = e.U * (1.0f - t);
    }
    // Vertical motion shows the photo's bottom part at the top, growing downwards from y = hh as t
    // rises.
    if (vertical) {
        rect.y0 = e.hh - 2.0f * e.hh * t;
        rect.vt = e.V * (1.0f - t);
    }
    return rect;
}

void BuildFrameRing(MotionStyle style, int fromLeft, float t, float span, const PhotoExtents& e,
    const FrameParams& f, std::span<TexturedVertex, RingQuadCount * 4> out)
{
    const QuadRect v = VisibleRect(style, fromLeft, t, e);
    const float xl = v.x0, xr = v.x1, yb = v.y0, yt = v.y1;
    const float m = f.m, b = f.b;
    const bool horizontal = style == MotionStyle::Side || style == MotionStyle::Corner;
    // The bar texture length along the moving axis uses span; a fixed axis uses f.k. Side keeps
    // its top and bottom at f.k, Drop its sides, and Corner uses span for both.
    const float sh = horizontal ? span : f.k;
    const float sv = style == MotionStyle::Side ? f.k : span;
    // The bar's texture starts at band b on the side whose frame edge stays put: the left for
    // fromLeft != 0, otherwise it ends at 1 - b on the right. Its length stays U * sh whatever the
    // visible length.
    const bool leftAnchored = horizontal && fromLeft != 0;
    const float ub0 = leftAnchored ? b : 1.0f - b - e.U * sh;
    const float ub1 = leftAnchored ? b + e.U * sh : 1.0f - b;
    // Eight pieces, starting at the top-right corner and going anticlockwise round the visible
    // rect. The corners take the b x b corner squares of the frame texture, and the bars their
    // edge bands.
    PutQuad(out, 0, {xr, xr + m, yt, yt + m, 1.0f - b, 1.0f, 0.0f, b}, f.z);
    PutQuad(out, 1, {xl, xr, yt, yt + m, ub0, ub1, 0.0f, b}, f.z);
    PutQuad(out, 2, {xl - m, xl, yt, yt + m, 0.0f, b, 0.0f, b}, f.z);
    PutQuad(out, 3, {xl - m, xl, yb, yt, 0.0f, b, b, b + e.V * sv}, f.z);
    PutQuad(out, 4, {xl - m, xl, yb - m, yb, 0.0f, b, 1.0f - b, 1.0f}, f.z);
    PutQuad(out, 5, {xl, xr, yb - m, yb, ub0, ub1, 1.0f - b, 1.0f}, f.z);
    PutQuad(out, 6, {xr, xr + m, yb - m, yb, 1.0f - b, 1.0f, 1.0f - b, 1.0f}, f.z);
    PutQuad(out, 7, {xr, xr + m, yb, yt, 1.0f - b, 1.0f, 1.0f - b - e.V * sv, 1.0f - b}, f.z);
}

void BuildDropUnfold(float q, const PhotoExtents& e, const FrameParams& f,
    std::span<TexturedVertex, BarsQuadCount * 4> out)
{
    const auto [a, r] = StageOf(q);
    const float m = f.m, b = f.b, hw = e.hw, hh = e.hh;
    // The top bar unrolls downward from its outer edge, then the bottom bar grows out from under it.
    const float topY0 = hh + m - m * a;
    const float topVb = b * a;
    // The second bar sits just below hh and takes the frame texture's bottom band. Example q =
    // 0.75: the top bar is full and the second spans hh - 0.5 m..hh with v from 1 - b to 1 - 0.5
    // b.
    const float bottomY0 = hh - m * r;
    const float bottomVb = 1.0f - b + b * r;
    const std::array<std::array<float, 4>, 3> columns{{
        {-hw - m, -hw, 0.0f, b},
        {-hw, hw, 1.0f - b - e.U * f.k, 1.0f - b},
        {hw, hw + m, 1.0f - b, 1.0f},
    }};
    // Each column (left corner, middle, right corner) gives one quad to each bar: quads 0-2 and
    // 3-5.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto& [x0, x1, u0, u1] = columns[i];
        PutQuad(out, i, {x0, x1, topY0, hh + m, u0, u1, 0.0f, topVb}, f.z);
        PutQuad(out, i + 3, {x0, x1, bottomY0, hh, u0, u1, 1.0f - b, bottomVb}, f.z);
    }
}

void BuildSideUnfold(int fromLeft, float q, const PhotoExtents& e, const FrameParams& f,
    std::span<TexturedVertex, BarsQuadCount * 4> out)
{
    const auto [a, r] = StageOf(q);
    const float m = f.m, b = f.b, hw = e.hw, hh = e.hh;
    // Rows of the left bar (quads 0-2) and the right bar (quads 3-5): y0, y1, vt, vb.
    const std::array<std::array<float, 4>, 3> leftRows{{
        {hh, hh + m, 0.0f, b},
        {-hh, hh, b, b + e.V * f.k},
        {-hh - m, -hh, 1.0f - b, 1.0f},
    }};
    const std::array<std::array<float, 4>, 3> rightRows{{
        {hh, hh + m, 0.0f, b},
        {-hh, hh, 1.0f - b - e.V * f.k, 1.0f - b},
        {-hh - m, -hh, 1.0f - b, 1.0f},
    }};
    // x0, x1, u0, u1 of each bar: the first bar grows inward at its edge, the second out of it.
    const std::array<float, 4> left = fromLeft == 0
        ? std::array<float, 4>{hw - m * r, hw, b * (1.0f - r), b}
        : std::array<float, 4>{-hw - m, -hw - m + m * a, 0.0f, b * a};
    const std::array<float, 4> right = fromLeft == 0
        ? std::array<float, 4>{hw + m - m * a, hw + m, 1.0f - b * a, 1.0f}
        : std::array<float, 4>{-hw, -hw + m * r, 1.0f - b, 1.0f - b + b * r};
    // Quads 0-2 take the left array's x and u, quads 3-5 the right array's; their middle rows
    // differ only in which end of the texture's side band they use.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [ly0, ly1, lvt, lvb] = leftRows[i];
        const auto& [ry0, ry1, rvt, rvb] = rightRows[i];
        PutQuad(out, i, {left[0], left[1], ly0, ly1, left[2], left[3], lvt, lvb}, f.z);
        PutQuad(out, i + 3, {right[0], right[1], ry0, ry1, right[2], right[3], rvt, rvb}, f.z);
    }
}

void BuildCornerUnfold(int fromLeft, float q, const PhotoExtents& e, const FrameParams& f,
    std::span<TexturedVertex, CornersQuadCount * 4> out)
{
    const auto [a, r] = StageOf(q);
    const float m = f.m, b = f.b, hw = e.hw, hh = e.hh;
    // The first corner square grows inward from its outer corner.
    const float growY0 = hh + m - m * a;
    const float growV = b * a;
    // The other three grow out of the first one's inner corner.
    const float grownY0 = hh - m * r;
    const float grownVb = 1.0f - b + b * r;
    if (fromLeft == 0) {
        const float growX0 = hw + m - m * a;
        const float growU0 = 1.0f - b * a;
        PutQuad(out, 0, {hw - m * r, hw, hh, hh + m, b * (1.0f - r), b, 0.0f, b}, f.z);
        PutQuad(out, 1, {growX0, hw + m, growY0, hh + m, growU0, 1.0f, 0.0f, growV}, f.z);
        PutQuad(out, 2, {hw - m * r, hw, grownY0, hh, b * (1.0f - r), b, 1.0f - b, grownVb}, f.z);
        PutQuad(out, 3, {hw, hw + m, grownY0, hh, 1.0f - b, 1.0f, 1.0f - b, grownVb}, f.z);
        return;
    }
    // Mirrors the fromLeft 0 case at the left edge. The growing square's u range reuses growV,
    // which equals b * a.
    const float growX1 = -hw - m + m * a;
    const float grownX1 = -hw + m * r;
    const float grownU1 = 1.0f - b + b * r;
    PutQuad(out, 0, {-hw - m, growX1, growY0, hh + m, 0.0f, growV, 0.0f, growV}, f.z);
    PutQuad(out, 1, {-hw, grownX1, hh, hh + m, 1.0f - b, grownU1, 0.0f, b}, f.z);
    PutQuad(out, 2, {-hw - m, -hw, grownY0, hh, 0.0f, b, 1.0f - b, grownVb}, f.z);
    PutQuad(out, 3, {-hw, grownX1, grownY0, hh, 1.0f - b, grownU1, 1.0f - b, grownVb}, f.z);
}

namespace {

// Whether a quad edge at `at` spanning from..to lies on the rectangle's side at `side` spanning
// low..high.
bool OnSide(float at, float from, float to, float side, float low, float high)
{
    // Exact equality is needed: the edges come from the same arithmetic as the rectangle's sides.
    // from < to leaves out edges of zero length.
    return at == side && from >= low && to <= high && from < to;
}

// The quad's rectangle with one edge moved by `by` along its axis, the texture range extended in step.
void MoveEdge(float& edge, float& texture, float by, float span, float textureSpan)
{
    // The texture moves in proportion. Example: width 0.1 and du 0.2 with by -0.01 lowers u0 by
    // 0.02, so the texture is not stretched.
    texture += by * textureSpan / span;
    edge += by;
}

}  // namespace

void WidenBorderEdges(std::span<TexturedVertex> quads, const QuadRect& outer, const QuadRect& inner, float margin)
{
    // Trailing vertices short of a whole quad are ignored.
    for (std::size_t k = 0; k + 4 <= quads.size(); k += 4) {
        const std::span<TexturedVertex, 4> quad = quads.subspan(k).first<4>();
        const QuadRect was = RectOf(quad);
        const float width = was.x1 - was.x0;
        const float height = was.y1 - was.y0;
        // Zero-size and inverted quads are left as they are.
        if (width <= 0.0f || height <= 0.0f) {
            continue;
        }
        const auto onBorder = [&](float at, float from, float to, bool vertical, float outerSide, float innerSide) {
            const float low = vertical ? outer.y0 : outer.x0;
            const float high = vertical ? outer.y1 : outer.x1;
            const float innerLow = vertical ? inner.y0 : inner.x0;
            const float innerHigh = vertical ? inner.y1 : inner.x1;
            return OnSide(at, from, to, outerSide, low, high) || OnSide(at, from, to, innerSide, innerLow, innerHigh);
        };
        QuadRect rect = was;
        const float du = was.u1 - was.u0;
        const float dv = was.vb - was.vt;
        // A left edge is widened when it lies on the outer rectangle's left side, or faces the
        // hole on the inner rectangle's right side. Either way it moves by margin away from the
        // quad.
        if (onBorder(was.x0, was.y0, was.y1, true, outer.x0, inner.x1)) {
            // Every test reads was, so moving one edge does not change whether another edge counts
            // as on the border.
            MoveEdge(rect.x0, rect.u0, -margin, width, du);
        }
        if (onBorder(was.x1, was.y0, was.y1, true, outer.x1, inner.x0)) {
            MoveEdge(rect.x1, rect.u1, margin, width, du);
        }
        if (onBorder(was.y0, was.x0, was.x1, false, outer.y0, inner.y1)) {
            // y0 pairs with vb and y1 with vt, so the texture slope per unit of y is -dv / height.
            MoveEdge(rect.y0, rect.vb, -margin, height, -dv);
        }
        if (onBorder(was.y1, was.x0, was.x1, false, outer.y1, inner.y0)) {
            MoveEdge(rect.y1, rect.vt, margin, height, -dv);
        }
        // The quad is rewritten in place at its own depth.
        WriteQuad(rect, quad[0].position[2], quad);
    }
}

// Splits the quad into a nine-cell grid: a border ring band wide and a centre.
std::array<TexturedVertex, BandCellCount * 4> CutBorderBand(std::span<const TexturedVertex, 4> quad, float band)
{
    const QuadRect whole = RectOf(quad);
    const float width = whole.x1 - whole.x0;
    const float height = whole.y1 - whole.y0;
    // The band is clamped to half the quad's size so the cells never overlap. Example: width 0.04
    // with band 0.03 gives 0.02, leaving a centre column of zero width.
    const float across = std::clamp(band, 0.0f, width / 2.0f);
    const float down = std::clamp(band, 0.0f, height / 2.0f);
    // A zero span gives 0 instead of a division by zero.
    const auto part = [](float offset, float span) { return span > 0.0f ? offset / span : 0.0f; };
    // Cells that meet share these very numbers at their common corners, so no crack opens between them.
    const std::array<float, 4> xs{whole.x0, whole.x0 + across, whole.x1 - across, whole.x1};
    const std::array<float, 4> ys{whole.y0, whole.y0 + down, whole.y1 - down, whole.y1};
    const std::array<float, 4> us{whole.u0, whole.u0 + part(across, width) * (whole.u1 - whole.u0),
        whole.u1 - part(across, width) * (whole.u1 - whole.u0), whole.u1};
    // vs runs from vb at y0 to vt at y1, so a cell takes vs[row] as its vb and vs[row + 1] as its
    // vt.
    const std::array<float, 4> vs{whole.vb, whole.vb + part(down, height) * (whole.vt - whole.vb),
        whole.vt - part(down, height) * (whole.vt - whole.vb), whole.vt};
    std::array<TexturedVertex, BandCellCount * 4> cells{};
    std::size_t next = 0;
    const auto cell = [&](std::size_t column, std::size_t row) {
        const QuadRect rect{xs[column], xs[column + 1], ys[row], ys[row + 1], us[column], us[column + 1], vs[row + 1],
            vs[row]};
        WriteQuad(rect, quad[0].position[2], std::span(cells).subspan(4 * next++).first<4>());
    };
    // The centre cell comes first; the eight border cells follow row by row.
    cell(1, 1);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            if (row != 1 || column != 1) {
                cell(column, row);
            }
        }
    }
    return cells;
}

namespace {

using TexturePoint = std::array<float, 2>;

struct PointList
{
    // Points in texture coordinates; the capacity limits how many clipping can leave.
    std::array<TexturePoint, RevealPolygon::Capacity> points{};
    std::size_t count = 0;
};

// The part of a convex polygon where coordinate axis is at least (keepAbove) or at most bound.
PointList ClipToBound(const PointList& polygon, std::size_t axis, float bound, bool keepAbove)
{
    // One step of Sutherland-Hodgman clipping against a single axis-aligned bound; points beyond
    // the capacity are dropped.
    const auto inside = [&](const TexturePoint& p) { return keepAbove ? p[axis] >= bound : p[axis] <= bound; };
    PointList kept;
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const TexturePoint& from = polygon.points[i];
        const TexturePoint& to = polygon.points[(i + 1) % polygon.count];
        if (inside(from) && kept.count < kept.points.size()) {
            kept.points[kept.count++] = from;
        }
        if (inside(from) != inside(to) && kept.count < kept.points.size()) {
            // Only reached when the edge crosses the bound, so the divisor is never zero.
            const float share = (bound - from[axis]) / (to[axis] - from[axis]);
            kept.points[kept.count++] = {from[0] + share * (to[0] - from[0]), from[1] + share * (to[1] - from[1])};
        }
    }
    return kept;
}

}  // namespace

RevealPolygon DiamondOnQuad(std::span<const TexturedVertex, 4> quad, std::array<float, 2> centre,
    const std::array<std::array<float, 2>, 2>& turn, std::array<float, 2> shift, float halfDiagonal)
{
    RevealPolygon polygon;
    // The inverse of turn is applied by hand through its determinant, so a singular turn yields an
    // empty polygon.
    const float det = turn[0][0] * turn[1][1] - turn[0][1] * turn[1][0];
    const QuadRect rect = RectOf(quad);
    if (!(halfDiagonal > 0.0f) || det == 0.0f || rect.u1 == rect.u0 || rect.vt == rect.vb) {
        return polygon;
    }
    PointList diamond;
    for (const TexturePoint p : {TexturePoint{halfDiagonal, 0.0f}, TexturePoint{0.0f, halfDiagonal},
             TexturePoint{-halfDiagonal, 0.0f}, TexturePoint{0.0f, -halfDiagonal}}) {
        // Each corner of the diamond, given in turned space, is unshifted and mapped back by the
        // inverse turn around centre into texture coordinates. Example: centre (0.5, 0.5),
        // identity turn, no shift, halfDiagonal 0.2 give (0.7, 0.5), (0.5, 0.7), (0.3, 0.5), (0.5,
        // 0.3).
        const float x = p[0] - shift[0];
        const float y = p[1] - shift[1];
        diamond.points[diamond.count++] = {centre[0] + (turn[1][1] * x - turn[0][1] * y) / det,
            centre[1] + (turn[0][0] * y - turn[1][0] * x) / det};
    }
    // Clipping to the quad's texture range on all four sides can turn the four corners into up to
    // eight points.
    diamond = ClipToBound(diamond, 0, std::min(rect.u0, rect.u1), true);
    diamond = ClipToBound(diamond, 0, std::max(rect.u0, rect.u1), false);
    diamond = ClipToBound(diamond, 1, std::min(rect.vt, rect.vb), true);
    diamond = ClipToBound(diamond, 1, std::max(rect.vt, rect.vb), false);
    float area = 0.0f;
    for (std::size_t i = 0; i < diamond.count; ++i) {
        const auto [u, v] = diamond.points[i];
        // Inverts the quad's texture mapping to get positions on the quad's plane at its depth.
        const float x = rect.x0 + (u - rect.u0) / (rect.u1 - rect.u0) * (rect.x1 - rect.x0);
        const float y = rect.y0 + (v - rect.vb) / (rect.vt - rect.vb) * (rect.y1 - rect.y0);
        polygon.vertices[i] = {{x, y, quad[0].position[2], 1.0f}, {u, v}};
    }
    // Fewer than three points enclose no area and give an empty polygon.
    polygon.count = diamond.count < 3 ? 0 : diamond.count;
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const auto& a = polygon.vertices[i].position;
        const auto& b = polygon.vertices[(i + 1) % polygon.count].position;
        // The shoelace sum is twice the signed area. Texture v runs against position y, so the
        // orientation can flip; a negative sum reverses the order so the polygon winds
        // anticlockwise in position space.
        area += a[0] * b[1] - b[0] * a[1];
    }
    if (area < 0.0f) {
        std::reverse(polygon.vertices.begin(), polygon.vertices.begin() + static_cast<std::ptrdiff_t>(polygon.count));
    }
    return polygon;
}

std::vector<TexturedVertex> FanQuads(const RevealPolygon& polygon)
{
    std::vector<TexturedVertex> quads;
    // Each quad takes vertex 0 and the next three along the fan. For an odd leftover, the last
    // vertex repeats, giving a triangle. Example: 6 vertices give 0-1-2-3 and 0-3-4-5; 5 vertices
    // give 0-1-2-3 and 0-3-4-4.
    for (std::size_t first = 1; first + 1 < polygon.count; first += 2) {
        quads.push_back(polygon.vertices[0]);
        quads.push_back(polygon.vertices[first]);
        quads.push_back(polygon.vertices[first + 1]);
        quads.push_back(polygon.vertices[std::min(first + 2, polygon.count - 1)]);
    }
    return quads;
}

std::vector<TexturedVertex> CheckeredOnQuad(std::span<const TexturedVertex, 4> quad, float width, float height,
    float columns, float rows, float complete, bool leftToRight)
{
    std::vector<TexturedVertex> quads;
    const QuadRect rect = RectOf(quad);
    const float cellWidth = width / columns;
    const float cellHeight = height / rows;
    if (!(cellWidth > 0.0f) || !(cellHeight > 0.0f) || rect.u1 == rect.u0 || rect.vt == rect.vb) {
        return quads;
    }
    const float uLow = std::min(rect.u0, rect.u1);
    const float uHigh = std::max(rect.u0, rect.u1);
    const float vLow = std::min(rect.vt, rect.vb);
    const float vHigh = std::max(rect.vt, rect.vb);
    // The loop starts at the cell holding the lowest texture coordinate, so the grid stays
    // anchored at texture 0 wherever the quad's range begins.
    for (float row = std::floor(vLow / cellHeight); row * cellHeight < vHigh; ++row) {
        for (float column = std::floor(uLow / cellWidth); column * cellWidth < uHigh; ++column) {
            // abs and fmod give the parity of negative indices too.
            const bool odd = std::fmod(std::abs(row + column), 2.0f) == 1.0f;
            // reach is the share of a cell's width filled from its left edge. Left to right, even
            // cells fill in the first half of complete and odd cells in the second. Right to left,
            // odd cells empty in the first half and even cells in the second. Example: complete
            // 0.75 left to right gives even 1.5, so full, and odd 0.5, so half.
            const float reach = leftToRight ? (odd ? 2.0f * complete - 1.0f : 2.0f * complete)
                                            : (odd ? 1.0f - 2.0f * complete : 2.0f - 2.0f * complete);
            std::array<TexturedVertex, 4> cell{};
            // Cells are cut to the quad's texture range, so edge cells come out partial.
            if (reach > 0.0f &&
                CutTextureRange(rect, quad[0].position[2],
                    {column * cellWidth, column * cellWidth + std::min(reach, 1.0f) * cellWidth},
                    {row * cellHeight, (row + 1.0f) * cellHeight}, cell)) {
                quads.insert(quads.end(), cell.begin(), cell.end());
            }
        }
    }
    return quads;
}

std::vector<TintBandQuad> TintBandsOnQuad(std::span<const TexturedVertex, 4> quad, float width, float swipe,
    bool leftToRight)
{
    std::vector<TintBandQuad> bands;
    const QuadRect rect = RectOf(quad);
    // Four bands, each a quarter of width; v is unbounded so each band spans the quad's full
    // height.
    const float share = 0.25f * width;
    const float wiped = share * swipe;
    const float everywhere = std::numeric_limits<float>::infinity();
    for (std::size_t k = 0; k < 4; ++k) {
        const float start = share * static_cast<float>(k);
        // The last band also holds its right edge, width itself.
        const float end = k == 3 ? width : share * static_cast<float>(k + 1);
        TintBandQuad band{k, {}};
        // The tinted part shrinks from the wiped side. Example: width 1, swipe 0.4, left to right,
        // band 1 keeps 0.35..0.5; at swipe 1 it is empty and left out.
        const std::array<float, 2> tinted{leftToRight ? start + wiped : start, leftToRight ? end : end - wiped};
        if (CutTextureRange(rect, quad[0].position[2], tinted, {-everywhere, everywhere}, band.quad)) {
            bands.push_back(band);
        }
    }
    return bands;
}

std::vector<SwipePiece> ColorSwipeOnQuad(std::span<const TexturedVertex, 4> quad, const SwipeState& state)
{
    // The shader's thirds, as it writes them.
    constexpr float T1 = 0.33333334f;
    constexpr float T2 = 0.6666667f;
    constexpr float Far = std::numeric_limits<float>::infinity();
    std::vector<SwipePiece> pieces;
    const float r = state.ratio;
    // A zero, negative or infinite ratio gives no pieces.
    if (!(r > 0.0f) || !std::isfinite(r)) {
        return pieces;
    }
    const QuadRect rect = RectOf(quad);
    const auto put = [&](SwipeShows shows, std::array<float, 2> across, std::array<float, 2> along) {
        SwipePiece piece{shows, {}};
        // In landscape, across is u and along is v; otherwise the axes swap.
        if (state.landscape ? CutTextureRange(rect, quad[0].position[2], across, along, piece.quad)
                            : CutTextureRange(rect, quad[0].position[2], along, across, piece.quad)) {
            pieces.push_back(piece);
        }
    };
    const float a = state.ani;
    const float wiped = T1 * state.swipe;
    // Each band's sweep along it: the first from the top, the second from the bottom, the third from
    // the top again (y = r * along against the shader's bounds).
    const std::array<std::array<float, 2>, 3> swept{{{-Far, a < T1 ? a / T1 / r : Far},
        {a < T2 ? (r - (a - T1) / T1) / r : -Far, Far}, {-Far, (a - T2) / T1 / r}}};
    float secondFrom = -Far;
    for (std::size_t k = 0; k < 3; ++k) {
        const float start = T1 * static_cast<float>(k);
        const float end = T1 * static_cast<float>(k + 1);
        // The part of the band whose tint is not wiped off yet; the second photo shows around it.
        const float low = state.fromLeft ? start + wiped : start;
        const float high = state.fromLeft ? end : end - wiped;
        // A fully wiped band adds nothing and leaves secondFrom unchanged, so the second photo's
        // piece runs on across it.
        if (!(low < high)) {
            continue;
        }
        // The second photo fills the gap from the previous band's unwiped end to this band's.
        put(SwipeShows::Second, {secondFrom, low}, {-Far, Far});
        secondFrom = high;
        const auto [from, to] = swept[k];
        put(static_cast<SwipeShows>(static_cast<int>(SwipeShows::Tint1) + static_cast<int>(k)), {low, high},
            {from, to});
        // The first photo shows in the band outside its swept range; an empty side, such as
        // -Far..-Far, is dropped by CutTextureRange.
        put(SwipeShows::First, {low, high}, {-Far, from});
        put(SwipeShows::First, {low, high}, {std::max(from, to), Far});
    }
    // Closes with the second photo beyond the last unwiped band.
    put(SwipeShows::Second, {secondFrom, Far}, {-Far, Far});
    return pieces;
}

QuadRect Bounds(std::span<const TexturedVertex> quads)
{
    // An empty span gives a default-constructed rectangle.
    if (quads.empty()) {
        return {};
    }
    // Only positions are gathered; the texture fields stay zero.
    QuadRect bounds{quads[0].position[0], quads[0].position[0], quads[0].position[1], quads[0].position[1], 0.0f,
        0.0f, 0.0f, 0.0f};
    for (const TexturedVertex& vertex : quads) {
        bounds.x0 = std::min(bounds.x0, vertex.position[0]);
        bounds.x1 = std::max(bounds.x1, vertex.position[0]);
        bounds.y0 = std::min(bounds.y0, vertex.position[1]);
        bounds.y1 = std::max(bounds.y1, vertex.position[1]);
    }
    return bounds;
}

float PixelSize(const Library::Float4x4& wvp, float x, float y, float z, float width, float height)
{
    const Library::Float3 at = Library::TransformCoord({x, y, z}, wvp);
    const Library::Float3 right = Library::TransformCoord({x + 1.0f, y, z}, wvp);
    const Library::Float3 up = Library::TransformCoord({x, y + 1.0f, z}, wvp);
    // Clip space spans two units across the frame; a unit step may also turn, so both axes count.
    const float across = std::hypot(right.x - at.x, right.y - at.y) * 0.5f * width;
    const float upward = std::hypot(up.x - at.x, up.y - at.y) * 0.5f * height;
    const float pixels = std::min(across, upward);
    // A degenerate transformation gives 0 instead of dividing by zero.
    return pixels > 0.0f ? 1.0f / pixels : 0.0f;
}

Phase SelectPhase(float elapsed, const PhaseTimes& times)
{
    // Ties go to the earlier phase: an elapsed time of exactly enter still counts as Enter.
    if (elapsed <= times.enter) {
        return Phase::Enter;
    }
    return elapsed <= times.LeaveStart() ? Phase::Hold : Phase::Leave;
}

float HoldProgress(float elapsed, const PhaseTimes& times)
{
    // Rises linearly from 0 at the end of enter to 1 at enter + hold. Example: enter 0.7, hold
    // 0.7, elapsed 1.05 gives 0.5.
    return elapsed >= times.enter + times.hold ? 1.0f : (elapsed - times.enter) / times.hold;
}

// Null after the enter phase. Otherwise elapsed / enter, clamped at 0 and exactly 1 at the
// boundary. Example: enter 0.7, elapsed 0.35 gives 0.5.
std::optional<float> EnterProgress(float elapsed, const PhaseTimes& times)
{
    if (elapsed > times.enter) {
        return std::nullopt;
    }
    // Before the start (a seek can land there) the photo is simply not revealed yet.
    return elapsed < times.enter ? std::max(0.0f, elapsed / times.enter) : 1.0f;
}

std::optional<float> LeaveProgress(float elapsed, const PhaseTimes& times)
{
    const float start = times.LeaveStart();
    // Leaving lasts as long as entering, and progress falls from 1 to 0. Example: leave start 1.4,
    // enter 0.7, elapsed 1.75 gives 0.5; at start + enter it is exactly 0.
    if (elapsed <= start || elapsed > start + times.enter) {
        return std::nullopt;
    }
    const float r = elapsed - start;
    return r < times.enter ? 1.0f - r / times.enter : 0.0f;
}

float GlideEnterOffset(float p, int leftToRight)
{
    // Entering with value 1 slides from -2 to 0 as p rises; with 0 from 2 to 0. Any other value
    // gives no offset.
    if (leftToRight == 1) {
        return 2.0f * p - 2.0f;
    }
    return leftToRight == 0 ? 2.0f - 2.0f * p : 0.0f;
}

float GlideLeaveOffset(float p, int leftToRight)
{
    // Mirrors the entry: with value 1 the offset is 2 at p 0 and 0 at p 1, so falling leave
    // progress moves the photo on in the direction it entered.
    if (leftToRight == 1) {
        return 2.0f - 2.0f * p;
    }
    return leftToRight == 0 ? 2.0f * p - 2.0f : 0.0f;
}

RevealStep SplitReveal(float p, const PhotoExtents& e, const FrameParams& f)
{
    const float hl = e.wide ? e.hw : e.hh;
    // d is one frame width against two frame widths plus the half long side. Example: m 0.05, hl
    // 0.8 gives d of about 0.056.
    const float d = f.m / (2.0f * f.m + hl);
    // Below d, the first stage runs with p rescaled over [0, d]. Above it, the second stage runs
    // over the rest; p 0.5 in the example gives about 0.47.
    if (p < d) {
        return {true, p / d};
    }
    return {false, (p - d) / (1.0f - d)};
}

}  // namespace Rendering
