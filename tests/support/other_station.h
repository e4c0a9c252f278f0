// A scripted user while another station writes to the same company: each write runs once, before the
// user's next act, as soon as its condition holds for the window the user acts in (a title, a control
// shown): the record read and shown to the user, and not saved yet.
//
//   auto op = support::runBesideStation({{support::titled("Changing a Tax Code"), [] { sqlValue("UPDATE ..."); }}},
//                                       [](rt::ScriptedOperator& s) { s.set(...).press("?OK"); }, [] { Window(); });
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/window/scripted.h"
#include "platform/runtime/window/window.h"

namespace support {

struct StationWrite {
  std::function<bool(const rt::Window&)> when;
  std::function<void()> write;
};

struct OtherStationOperator : rt::ScriptedOperator {
  std::vector<StationWrite> writes;  // in order: each waits for the one before it
  // Writes made while a question is open: once, when a dialog whose text holds the first's text is shown,
  // before it is answered.
  std::vector<std::pair<std::string, std::function<void()>>> whileAsked;
  void act(rt::Window& window) override {
    if (!writes.empty() && writes.front().when(window)) {
      const std::function<void()> write = std::move(writes.front().write);
      writes.erase(writes.begin());
      write();
    }
    rt::ScriptedOperator::act(window);
  }
  using rt::ScriptedOperator::answer;
  rt::DialogAnswer answer(const rt::DialogRequest& request) override {
    if (!whileAsked.empty() && request.text.find(whileAsked.front().first) != std::string::npos) {
      const std::function<void()> write = std::move(whileAsked.front().second);
      whileAsked.erase(whileAsked.begin());
      write();
    }
    return rt::ScriptedOperator::answer(request);
  }
};

// The window the user acts in has this title.
inline std::function<bool(const rt::Window&)> titled(std::string title) {
  return [title = std::move(title)](const rt::Window& w) { return w.title == title; };
}
// The window shows this control (it is there and not hidden).
inline std::function<bool(const rt::Window&)> showing(std::string equate) {
  return [equate = std::move(equate)](const rt::Window& w) {
    const rt::Control* c = w.find(equate);
    return c && !c->hidden;
  };
}

// Runs `procedure` under an operator that `script` fills, the other station writing as `writes` say;
// fails the test unless every step was used and every write was made.
template <class Script, class Procedure>
std::shared_ptr<OtherStationOperator> runBesideStation(std::vector<StationWrite> writes, Script script, Procedure procedure) {
  auto op = std::make_shared<OtherStationOperator>();
  op->writes = std::move(writes);
  script(*op);
  {
    rt::OperatorScope scope(op);
    procedure();
  }
  op->finish();
  EXPECT_TRUE(op->writes.empty()) << "the other station's writes that were never made: " << op->writes.size();
  EXPECT_TRUE(op->whileAsked.empty()) << "the questions the other station waited for that were never asked";
  return op;
}

}  // namespace support
