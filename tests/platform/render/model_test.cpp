// Models read from glTF files in the game's axes (mirrored in x, triangles
// turned round), with their materials; files that cannot be read warn,
// naming the file, and give a placeholder.
#include "platform/render/model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

// One triangle facing glTF's +z with linear grey vertex colours, on a node
// moved to (1, 2, 3) and turned a quarter about y, drawn in "paint".
struct Fixture {
  // The string members are pieces of JSON placed into json(), so a test can spoil one of them and
  // leave the rest of the file valid.
  std::string indices = R"({"bufferView": 3, "componentType": 5123, "count": 3, "type": "SCALAR"})";
  std::string nodeMesh = "0";
  // Three positions of three 4-byte floats make 36 bytes.
  std::string positionsView = R"({"buffer": 0, "byteOffset": 0, "byteLength": 36})";
  bool writeBuffer = true;

  // The views have to match the order and sizes in buffer(): positions at 0, normals at 36,
  // colours at 72, indices at 120.
  std::string json() const {
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"name": "Body", "mesh": )" +
           nodeMesh + R"(, "translation": [1, 2, 3], "rotation": [0, 0.7071068, 0, 0.7071068]}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2},
                                  "indices": 3, "material": 0}]}],
      "materials": [{"name": "paint", "emissiveFactor": [1, 0, 0],
                     "pbrMetallicRoughness": {"baseColorFactor": [0.2140411, 0.2140411, 0.2140411, 1],
                                              "roughnessFactor": 0.3}}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
        {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC4"},
        )" +
           indices + R"(],
      "bufferViews": [)" +
           positionsView + R"(,
        {"buffer": 0, "byteOffset": 36, "byteLength": 36},
        {"buffer": 0, "byteOffset": 72, "byteLength": 48},
        {"buffer": 0, "byteOffset": 120, "byteLength": 6}],
      "buffers": [{"uri": "triangle.bin", "byteLength": 128}]})";
  }

  // The 9 + 9 + 12 floats fill 120 bytes and the three 2-byte indices follow, 126 in all; the last
  // two bytes stay zero to make up the declared 128.
  static std::vector<char> buffer() {
    std::vector<float> floats = {0, 0, 0, 1, 0, 0, 0, 1, 0};   // positions
    floats.insert(floats.end(), {0, 0, 1, 0, 0, 1, 0, 0, 1});  // normals
    for (int i = 0; i < 3; ++i)
      floats.insert(floats.end(), {0.2140411f, 0.2140411f, 0.2140411f, 1});
    std::vector<char> bytes(128, 0);
    std::memcpy(bytes.data(), floats.data(), floats.size() * sizeof(float));
    const std::uint16_t order[3] = {0, 1, 2};
    std::memcpy(bytes.data() + 120, order, sizeof order);
    return bytes;
  }

  // Returns the path of the .gltf file. Each stream is a temporary that closes at the end of its
  // statement, so both files are complete on return. Without writeBuffer a triangle.bin already in
  // the folder is left there, so the folder has to be empty for that case.
  fs::path write(const fs::path& folder) const {
    fs::create_directories(folder);
    std::ofstream(folder / "triangle.gltf") << json();
    if (writeBuffer) {
      const std::vector<char> bytes = buffer();
      std::ofstream(folder / "triangle.bin", std::ios::binary)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return folder / "triangle.gltf";
  }
};

// Each test gets a folder named after itself, so tests running side by side do not overwrite each
// other's files. It is removed afterwards, whether or not the test passed.
class ModelTest : public ::testing::Test {
 protected:
  ModelTest() { Log::setEchoLevel(LogLevel::error); }
  ~ModelTest() override { fs::remove_all(folder); }
  fs::path folder = fs::temp_directory_path() /
                    ("model_test_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(ModelTest, TriangleComesMirroredInXWithItsWindingNormalAndMaterial) {
  const auto model = readModel(Fixture{}.write(folder));
  ASSERT_FALSE(model->placeholder);
  const ModelNode* body = model->node("Body");
  ASSERT_NE(body, nullptr);
  // The file's translation is (1, 2, 3); only x changes sign.
  EXPECT_NEAR(body->positionMS.x, -1.0f, 1e-5f);
  EXPECT_NEAR(body->positionMS.y, 2.0f, 1e-5f);
  EXPECT_NEAR(body->positionMS.z, 3.0f, 1e-5f);
  const Vec3 forward = body->rotationMS * Vec3{0.0f, 0.0f, 1.0f};
  EXPECT_NEAR(forward.x, -1.0f, 1e-4f)
      << "a quarter turn towards glTF's +x is one towards the game's -x";

  ASSERT_EQ(body->parts.size(), 1u);
  const Mesh& mesh = *body->parts[0].mesh;
  ASSERT_EQ(mesh.indices.size(), 3u);
  const Vec3 a = mesh.vertices[mesh.indices[0]].position,
             b = mesh.vertices[mesh.indices[1]].position,
             c = mesh.vertices[mesh.indices[2]].position;
  // The file has this vertex at x = 1, so the geometry is mirrored as well as the node.
  EXPECT_FLOAT_EQ(mesh.vertices[1].position.x, -1.0f);
  // Mirroring alone would put the corners at (0,0,0), (-1,0,0) and (0,1,0), whose cross product
  // points to -z while the normal stays at +z. Two corners must change places for the dot product
  // to be 1.
  const Vec3 wound = glm::normalize(glm::cross(b - a, c - a));
  EXPECT_NEAR(glm::dot(wound, mesh.vertices[0].normal), 1.0f, 1e-5f)
      << "winding agrees with the normal";
  // The linear 0.2140411 is 0.5 once encoded for display, or 127.5 of 255, so rounding either way
  // is accepted. Only the three colour bytes are looked at, not alpha.
  for (const Vertex& v : mesh.vertices)
    for (int channel = 0; channel < 3; ++channel)
      EXPECT_NEAR(static_cast<int>((v.color >> (8 * channel)) & 0xffu), 128, 1);

  const Material& paint = *body->parts[0].material;
  EXPECT_EQ(paint.name, "paint");
  EXPECT_NEAR(paint.color.r, 0.5f, 0.005f) << "linear in the file, as shown in the game";
  EXPECT_NEAR(paint.roughness, 0.3f, 1e-5f);
  EXPECT_NEAR(paint.emissive.r, 1.0f, 1e-5f);
  EXPECT_EQ(model->triangleCount(), 1);
}

TEST_F(ModelTest, UnreadableFilesWarnNamingTheFileAndGiveAPlaceholder) {
  struct Case {
    const char* what;
    Fixture fixture;
    const char* contents;  // written instead of the fixture when set
  };
  // Each of these breaks a single thing, so the warning can have only that cause.
  Fixture pastVertices, pastBuffer, noMesh, noBuffer;
  // The positions read as indices: 1.0f holds 16256 in its upper half.
  pastVertices.indices =
      R"({"bufferView": 0, "componentType": 5123, "count": 9, "type": "SCALAR"})";
  // 100 + 36 = 136, past the buffer's 128 bytes.
  pastBuffer.positionsView = R"({"buffer": 0, "byteOffset": 100, "byteLength": 36})";
  // The file holds one mesh, number 0.
  noMesh.nodeMesh = "7";
  noBuffer.writeBuffer = false;
  const Case cases[] = {{"an index past the vertices", pastVertices, nullptr},
                        {"a view past its buffer", pastBuffer, nullptr},
                        {"a node's mesh missing", noMesh, nullptr},
                        {"its buffer missing", noBuffer, nullptr},
                        {"not JSON", Fixture{}, "this is no model"},
                        {"cut short", Fixture{}, R"({"asset": {"version": "2.0"}, "nodes": [)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the last case's files; an old triangle.bin would otherwise serve the case whose
    // buffer should be missing.
    fs::remove_all(folder);
    fs::path file = c.fixture.write(folder);
    // The fixture is written first to get the path and the buffer; opening the file again empties
    // it, so only these contents remain.
    if (c.contents) std::ofstream(file) << c.contents;
    const std::size_t before = Log::count();
    const auto model = readModel(file);
    EXPECT_TRUE(model->placeholder);
    ASSERT_FALSE(model->nodes.empty()) << "something is drawn in its place";
    const auto lines = Log::linesSince(before);
    // One problem gives one warning, not a line for every step that fails after it. The assert
    // also guards the lines[0] reads below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::warning);
    EXPECT_NE(lines[0].text.find(file.string()), std::string::npos) << lines[0].text;
  }
}

// A binary file whose header promises more than the file holds.
TEST_F(ModelTest, BinaryFileCutShortWarnsAndGivesAPlaceholder) {
  fs::create_directories(folder);
  const fs::path file = folder / "cut.glb";
  // The binary header: the file mark, version 2, a total length of 1000, then a first chunk of 500
  // bytes marked as JSON. With the 16 characters that follow, the file really holds 36 bytes.
  const std::uint32_t header[5] = {0x46546C67u, 2u, 1000u, 500u, 0x4E4F534Au};
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  out << R"({"asset": {"vers)";
  // Closed by hand, because the stream is still in scope when the model is read and its bytes
  // might not yet be on disk.
  out.close();
  const std::size_t before = Log::count();
  EXPECT_TRUE(readModel(file)->placeholder);
  const auto lines = Log::linesSince(before);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("cut.glb"), std::string::npos);
}

TEST_F(ModelTest, MissingBinaryFileWarnsAndGivesAPlaceholder) {
  // The folder is never created here, so the path is missing altogether; the reader still has to
  // return a model and not throw.
  const fs::path file = folder / "absent.glb";
  const std::size_t before = Log::count();
  EXPECT_TRUE(readModel(file)->placeholder);
  const auto lines = Log::linesSince(before);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("absent.glb"), std::string::npos);
}

}  // namespace
