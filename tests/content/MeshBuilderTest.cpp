/*
 * Builds parts with the mesh builder and checks the finished meshes with the shared geometry
 * checks. Convex parts run through one parameterised test, which needs a point known to lie inside
 * each part. The torus and mirrored parts get checks of their own, as one inside point cannot
 * judge them. The last tests cover degenerate triangles, reuse of a builder after build, and the
 * repair of damaged mesh data.
 */
#include "content/MeshBuilder.h"
#include "content/MeshChecks.h"

#include <functional>
#include <string>

namespace {

using content::MeshBuilder;
using content::Pose;
using engine::Color;
using engine::Quaternion;
using engine::Vector3;

// A pose that is neither axis-aligned nor at the origin, so mistakes in applying it show.
const Pose Tilted{{3.0f, -2.0f, 5.0f}, Quaternion::euler(20.0f, 35.0f, -50.0f)};

// The part is stored as a function, so it is built inside the test with a fresh builder. PrintTo
// gives GoogleTest a readable name to print for the parameter.
struct ConvexPart {
    std::string name;
    std::function<void(MeshBuilder&)> add;
    Vector3 inside; // a point inside the part, in world coordinates
    friend void PrintTo(const ConvexPart& p, std::ostream* os) { *os << p.name; }
};

class ConvexPartTest : public ::testing::TestWithParam<ConvexPart> {};

TEST_P(ConvexPartTest, IsSealedAndEveryFaceTurnsAwayFromItsCentre) {
    MeshBuilder b;
    GetParam().add(b);
    const auto mesh = b.build(GetParam().name);
    contenttest::expectWellFormed(*mesh);
    contenttest::expectClosedOutward(*mesh);
    contenttest::expectFacesAwayFrom(*mesh, GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ConvexPartTest,
    ::testing::Values(
        ConvexPart{"box",
                   [](MeshBuilder& b) {
                       b.box(Tilted, {1.0f, 0.5f, 2.0f}, Color::white());
                   },
                   Tilted.origin},
        ConvexPart{"tube", [](MeshBuilder& b) { b.tube(Tilted, -1.0f, 0.5f, 2.0f, 0.8f, 9, Color::white()); },
                   Tilted.apply({0.0f, 0.0f, 0.5f})},
        ConvexPart{"cone", [](MeshBuilder& b) { b.tube(Tilted, -1.0f, 0.7f, 1.5f, 0.0f, 7, Color::white()); },
                   Tilted.apply({0.0f, 0.0f, -0.5f})},
        ConvexPart{"ellipsoid",
                   [](MeshBuilder& b) {
                       b.ellipsoid(Tilted, {1.0f, 0.4f, 2.5f}, 10, 6, Color::white());
                   },
                   Tilted.origin},
        ConvexPart{"slab",
                   [](MeshBuilder& b) {
                       // Corners given counter-clockwise; the builder turns the faces itself.
                       b.slab(Tilted, {{0, 0, 0}, {3, 0, -1}, {3, 0, -2}, {0, 0, -3}}, Vector3::up(), 0.2f,
                              Color::white());
                   },
                   Tilted.apply({1.5f, 0.0f, -1.5f})},
        ConvexPart{"slab reversed",
                   [](MeshBuilder& b) {
                       // The same corners in reverse order, with the same inside point: the faces
                       // must turn outward whichever way round the outline is given.
                       b.slab(Tilted, {{0, 0, -3}, {3, 0, -2}, {3, 0, -1}, {0, 0, 0}}, Vector3::up(), 0.2f,
                              Color::white());
                   },
                   Tilted.apply({1.5f, 0.0f, -1.5f})},
        ConvexPart{"loft",
                   [](MeshBuilder& b) {
                       // The first section has no width or height and so closes to a point. The
                       // last one does not, so the mesh is sealed only if the builder caps that
                       // end.
                       b.loft(Tilted,
                              {{3.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.6f, 0.5f, 0.0f}, {-2.0f, 0.5f, 0.4f, 0.0f}},
                              12, Color::white());
                   },
                   Tilted.origin}),
    [](const ::testing::TestParamInfo<ConvexPart>& part) {
        // GoogleTest does not accept spaces in test names, so "slab reversed" becomes
        // "slab_reversed".
        std::string n = part.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST(MeshBuilderTest, TorusFacesTurnAwayFromItsCentreLine) {
    MeshBuilder b;
    b.torus({}, 5.0f, 1.0f, 24, 8, Color::white());
    const auto mesh = b.build("torus");
    contenttest::expectWellFormed(*mesh);
    contenttest::expectClosedOutward(*mesh);
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const Vector3 centre = (contenttest::corner(*mesh, t, 0) + contenttest::corner(*mesh, t, 1) +
                                contenttest::corner(*mesh, t, 2)) /
                               3.0f;
        // The nearest point on the ring of radius 5 in the z = 0 plane. A face centred at (5.9, 0,
        // 0.3) gives (5, 0, 0), and its normal must agree with the offset (0.9, 0, 0.3). Faces
        // around the hole point towards the torus's middle, so its centre could not serve as the
        // reference.
        const Vector3 onLine = Vector3(centre.x, centre.y, 0.0f).normalized() * 5.0f;
        EXPECT_GT(Vector3::dot(mesh->normals[mesh->indices[t]], centre - onLine), 0.0f);
    }
}

TEST(MeshBuilderTest, MirrorCopiesAcrossXAndKeepsFacesOutward) {
    MeshBuilder b;
    // The box sits at x = 2 and no corner is more than about 1.2 from its centre, so it stays
    // clear of x = 0 and the two halves remain separate shells.
    b.box({{2.0f, 0.0f, 0.0f}, Quaternion::euler(0.0f, 30.0f, 10.0f)}, {0.5f, 0.5f, 1.0f}, Color::red());
    // Taken before mirroring, this count later divides the original vertices from the copies.
    const std::size_t one = b.vertexCount();
    b.mirrorX(0);
    ASSERT_EQ(b.vertexCount(), 2 * one);
    const auto mesh = b.build("pair");
    contenttest::expectWellFormed(*mesh);
    // A reflection reverses winding. Each shell's volume is checked by itself, so a copy whose
    // triangles were not turned back would come out negative and fail.
    contenttest::expectClosedOutward(*mesh);
    EXPECT_FLOAT_EQ(mesh->boundsMin.x, -mesh->boundsMax.x);
    // Each original corner has its mirror image somewhere in the copy.
    for (std::size_t i = 0; i < one; ++i) {
        const Vector3 p = mesh->positions[i];
        bool found = false;
        // Searches all the copies, because turning the triangles may change the order of their
        // corners.
        for (std::size_t j = one; j < mesh->positions.size() && !found; ++j)
            found = mesh->positions[j] == Vector3(-p.x, p.y, p.z);
        EXPECT_TRUE(found) << p;
    }
}

TEST(MeshBuilderTest, DropsDegenerateTrianglesAndTriangleKeepsGivenWinding) {
    MeshBuilder b;
    // The three points lie on the x axis, so the triangle has no area and no normal; it must leave
    // no vertices behind.
    b.triangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, Color::white()); // a line
    EXPECT_EQ(b.vertexCount(), 0u);
    // The edges (0, 1, 0) and (1, 0, 0) have the cross product (0, 0, -1), which is the side this
    // winding faces.
    b.triangle({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, Color::white());
    const auto mesh = b.build("one");
    ASSERT_EQ(mesh->indices.size(), 3u);
    // Clockwise seen from -z (the viewer looking along +z) faces that viewer.
    EXPECT_LT(mesh->normals[0].z, 0.0f);
}

TEST(MeshBuilderTest, BuildStartsTheNextMeshEmpty) {
    MeshBuilder b;
    b.box({}, {1, 1, 1}, Color::white());
    const auto first = b.build("first");
    EXPECT_EQ(b.vertexCount(), 0u);
    b.box({}, {1, 1, 1}, Color::white());
    // Equal counts show that nothing of the first mesh leaked into the second.
    EXPECT_EQ(b.build("second")->positions.size(), first->positions.size());
    EXPECT_EQ(first->name, "first");
}

TEST(ComputeBoundsTest, RepairsAMeshFromOutsideData) {
    engine::Mesh m;
    m.positions = {{0, 0, 0}, {0, 2, 0}, {3, 0, 0}, {0, 0, -1}};
    // With four positions, index 9 is out of range and takes its whole triangle 0, 2, 9 with it.
    // The final 3 has no partners to form a triangle.
    m.indices = {0, 1, 2, 0, 2, 9, 3}; // a bad index and a stray one
    content::computeBounds(m);
    EXPECT_EQ(m.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    ASSERT_EQ(m.normals.size(), 4u);
    // The edges (0, 2, 0) and (3, 0, 0) give (0, 0, -6), which normalises to (0, 0, -1).
    EXPECT_TRUE(Vector3::approximatelyEqual(m.normals[0], {0, 0, -1}));
    // A vertex without triangles has nothing to average, so it gets the up vector and still has a
    // normal of unit length.
    EXPECT_TRUE(Vector3::approximatelyEqual(m.normals[3], Vector3::up())); // on no triangle
    ASSERT_EQ(m.colors.size(), 4u);
    EXPECT_EQ(m.colors[3], Color::white());
    // The z of -1 comes from the unused fourth vertex: bounds cover all positions, not only those
    // that are drawn.
    EXPECT_EQ(m.boundsMin, Vector3(0, 0, -1));
    EXPECT_EQ(m.boundsMax, Vector3(3, 2, 0));
}

} // namespace
