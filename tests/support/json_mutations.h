// Hostile variants of a good JSON file, the same for the same seed: a value
// swapped for one of the wrong type or out of any range, a member removed or
// added, or the text itself cut, spliced or sprinkled with bytes that are not
// UTF-8. Content readers are run on thousands of them.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace test_support {

class JsonMutations {
 public:
  // Variants are written compactly: the readers' time goes into tokens, not spaces.
  JsonMutations(const std::string& original, std::uint32_t seed)
      : json_(nlohmann::json::parse(original)), text_(json_.dump()), random_(seed) {}

  std::string next() {
    switch (pick(4)) {
      case 0:
        return replaceValue();
      case 1:
        return removeOrAddMember();
      case 2:
        return spliceText();
      default:
        return overflowNumber();
    }
  }

 private:
  using Json = nlohmann::json;

  std::size_t pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }

  // Any node of the tree, each level chosen at random, stopping at random.
  Json& someNode(Json& root) {
    Json* node = &root;
    while ((node->is_object() || node->is_array()) && !node->empty() && pick(4) != 0) {
      auto it = node->begin();
      std::advance(it, static_cast<std::ptrdiff_t>(pick(node->size())));
      node = &*it;
    }
    return *node;
  }

  Json hostileValue() {
    static const std::vector<Json> values = {
        nullptr,
        true,
        0,
        -1,
        3.5,
        1e300,
        -1e300,
        1e-320,
        std::numeric_limits<std::uint64_t>::max(),
        std::numeric_limits<std::int64_t>::min(),
        "",
        "x",
        "#zzzzzz",
        std::string(5000, 'a'),
        "é🚙",
        Json::array(),
        Json::object(),
        Json::parse("[1, 2, 3]"),
        Json::parse("[[0, 1], [0.5, 1e300]]"),
        Json::parse(R"({"a": {"b": [null]}})"),
    };
    return values[pick(values.size())];
  }

  std::string replaceValue() {
    Json copy = json_;
    someNode(copy) = hostileValue();
    return copy.dump();
  }

  std::string removeOrAddMember() {
    Json copy = json_;
    Json* node = &someNode(copy);
    for (int tries = 0; !node->is_object() && tries < 8; ++tries) node = &someNode(copy);
    if (!node->is_object()) return copy.dump();
    if (pick(2) == 0 && !node->empty()) {
      auto it = node->begin();
      std::advance(it, static_cast<std::ptrdiff_t>(pick(node->size())));
      node->erase(it);
    } else {
      (*node)["unknownField" + std::to_string(pick(3))] = hostileValue();
    }
    return copy.dump();
  }

  std::string spliceText() {
    std::string text = text_;
    const std::size_t at = pick(text.size());
    switch (pick(4)) {
      case 0:
        text.resize(at);
        break;
      case 1:
        text.erase(at, 1 + pick(40));
        break;
      case 2:
        text.insert(at, text.substr(pick(text.size()), pick(60)));
        break;
      default:
        for (std::size_t i = 0, n = 1 + pick(4); i < n; ++i)
          text.insert(text.begin() + static_cast<std::ptrdiff_t>(pick(text.size())),
                      static_cast<char>(0x80 + pick(128)));
        break;
    }
    return text;
  }

  // A number in the text becomes one beyond the range of a double.
  std::string overflowNumber() {
    std::string text = text_;
    std::vector<std::size_t> digits;
    for (std::size_t i = 1; i < text.size(); ++i)
      if (std::isdigit(static_cast<unsigned char>(text[i])) &&
          !std::isdigit(static_cast<unsigned char>(text[i - 1])) && text[i - 1] != '.')
        digits.push_back(i);
    if (!digits.empty()) text.insert(digits[pick(digits.size())], "1e400");
    return text;
  }

  Json json_;
  std::string text_;
  std::mt19937 random_;
};

}  // namespace test_support
