// The state hash taken as the providers write (StateHasher) is the hash of the tree the same
// writing builds (StateHash::Of): the same whole hash and the same parts, whatever order the
// keys come in, and a writer reused for the next state keeps nothing of the last.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/automation/DumpWriter.h"
#include "engine/automation/StateHash.h"

namespace {

using engine::DumpWriter;

// The same write runs twice, first into a JsonDumpWriter and then into a StateHasher, so it must
// give the same calls each time and capture nothing that changes.
struct Case {
  const char* what;
  std::function<void(DumpWriter&)> write;
};

const Case k_cases[] = {
    {"keys out of order, at every depth",
     [](DumpWriter& w) {
       w.BeginObject();
       w.Field("zeta", 1).Field("alpha", true);
       w.Key("mid");
       w.BeginObject();
       w.Field("y", 2.5).Field("b", "text").Field("a", nullptr);
       w.Key("list");
       w.BeginArray();
       w.BeginObject();
       w.Field("q", 1).Field("p", 2);
       w.End();
       // Values writes one nested array, here [3,"three",false], as a single element of the list.
       w.Values(3, "three", false);
       w.End();
       w.End();
       w.End();
     }},
    {"a key written twice keeps its last value",
     [](DumpWriter& w) {
       w.BeginObject();
       // The second "a" replaces the first, so the object ends as a = 3, b = 2, and the hash must
       // hold no trace of the 1.
       w.Field("a", 1).Field("b", 2).Field("a", 3);
       w.Key("o");
       w.BeginObject();
       w.Field("k", "first");
       // The replacement may be of another kind: the text "first" gives way to the array [1,2].
       w.Key("k");
       w.Values(1, 2);
       w.End();
       w.End();
     }},
    {"a top-level key with a dot beside an object's member of the same name",
     [](DumpWriter& w) {
       w.BeginObject();
       w.Key("a");
       w.BeginObject();
       w.Field("b", 1).Field("c", 2);
       w.End();
       // A path joined with a dot would spell this "a.b" and the member b of "a" alike, yet their
       // values 9 and 1 must both count. The other keys test the sorting, since '-' comes just
       // before '.' in byte order.
       w.Field("a.b", 9).Field("a-b", 4).Field("a.", 5);
       w.End();
     }},
    {"empty objects and arrays, empty keys and texts",
     [](DumpWriter& w) {
       w.BeginObject();
       w.Key("empty");
       w.BeginObject();
       w.End();
       w.Key("none");
       w.BeginArray();
       w.End();
       w.Field("", "").Key("o");
       w.BeginObject();
       w.Field("", 0);
       w.End();
       w.End();
     }},
    {"numbers: signed and unsigned alike, zero and negative zero, floats, extremes",
     [](DumpWriter& w) {
       w.BeginObject();
       w.Field("int", -1).Field("unsigned", 7u).Field("same", uint64_t(7));
       w.Field("zero", 0.0).Field("negativeZero", -0.0).Field("float", 0.1f);
       w.FloatField("shortest", 0.1f)
           .FloatField("infinite", std::numeric_limits<float>::infinity());
       w.Field("big", std::numeric_limits<uint64_t>::max());
       w.Field("small", std::numeric_limits<int64_t>::min());
       // NaN never equals itself, so two trees holding it could not be compared directly; their
       // hashes can.
       w.Field("nan", std::nan(""));
       w.End();
     }},
    {"texts with quotes, escapes and UTF-8",
     [](DumpWriter& w) {
       w.BeginObject();
       w.Field("say", "a \"quoted\"\nline\\ \xc3\xa9t\xc3\xa9").Field("\xc3\xa9", 1);
       w.End();
     }},
    {"the skipped key is left out",
     [](DumpWriter& w) {
       w.BeginObject();
       // The test's skip list names "saving", so only "kept" may reach either hash.
       w.Field("saving", true).Field("kept", 1);
       w.End();
     }},
    {"a state that is no object has no parts", [](DumpWriter& w) { w.Values(1, 2); }},
};

}  // namespace

TEST(StateHasher, HashesAsTheTreeTheSameWritingBuilds) {
  const std::vector<std::string> skip = {"saving"};
  // Cases run in table order on this one hasher, so anything left from a case would spoil the
  // next; the last, an array, follows an object that had parts.
  engine::StateHasher hasher;  // one for every case: reused as the recorder reuses it
  for (const Case& c : k_cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json tree;
    engine::JsonDumpWriter json(tree);
    c.write(json);
    // Both sides must be given the same 5 and the same skip list, or the results would not be
    // comparable.
    const engine::StateHash expected = engine::StateHash::Of(tree, 5, skip);
    // Start begins the new state, and Finish must come after the last write and before ToStateHash
    // reads the result.
    hasher.Start();
    c.write(hasher);
    hasher.Finish(skip);
    const engine::StateHash got = hasher.ToStateHash(5);
    EXPECT_EQ(got.hash, expected.hash) << tree.dump();
    EXPECT_EQ(got.parts, expected.parts) << tree.dump();
  }
}

TEST(JsonDumpWriter, BuildsTheTreeAProviderDescribes) {
  nlohmann::json root = {{"frame", 3}};
  // With open set, the writer adds to the object already in root: no BeginObject or closing End is
  // needed, and "frame" survives.
  engine::JsonDumpWriter w(root, /*open=*/true);
  w.Field("n", 2).Field("u", 3u).Field("f", 0.5f).FloatField("short", 0.1f).Field("t", "x");
  w.Key("list");
  w.BeginArray();
  w.Null();
  w.Values(1, true);
  w.BeginObject();
  w.Field("k", false);
  w.End();
  w.End();
  w.Field("n", 4);  // the last value of a key stays
  // nlohmann's default object sorts its keys, so the text does not follow the order of writing.
  EXPECT_EQ(root.dump(),
            R"({"f":0.5,"frame":3,"list":[null,[1,true],{"k":false}],"n":4,"short":0.1,"t":"x",)"
            R"("u":3})");
  // is_number_integer is true for unsigned numbers too, so the second check is what shows that n
  // stayed signed.
  EXPECT_TRUE(root["n"].is_number_integer() && !root["n"].is_number_unsigned());
  EXPECT_TRUE(root["u"].is_number_unsigned());
}
