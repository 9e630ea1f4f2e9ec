// The run's progress: saved at every cave start (so a killed game keeps it), read back at the next
// start, and a level finished only by a played attempt that reached the exit untouched by a
// debug key. The summary's texts of such attempts.
#include <gtest/gtest.h>

#include <string>

#include "app/RunProgress.h"
#include "app/menus/SummaryText.h"
#include "tests/support/ScratchFolder.h"

namespace {

FinishedAttempt AttemptAtTheExit(ReplayKind kind) {
  FinishedAttempt attempt;
  attempt.any = true;
  attempt.caveIndex = 2;
  attempt.level = 3;
  attempt.recordSha = std::string(64, 'e');
  attempt.kind = kind;
  attempt.outcome.exitReached = true;
  attempt.outcome.jewels = 12;
  attempt.outcome.ticks = 340;
  attempt.outcome.scoreGained = 150;
  return attempt;
}

TEST(RunProgress, KeptAtEachCaveStartAndOnlyPlayedExitsFinishALevel) {
  ScratchFolder folder;
  const std::string path = folder.Path() + "/progress.txt";
  {
    RunProgress run;
    run.Open(path);
    EXPECT_TRUE(run.FirstRun());
    EXPECT_FALSE(run.HasRun());
    FinishedAttempt watched = AttemptAtTheExit(ReplayKind::WatchSolution);
    FinishedAttempt marked = AttemptAtTheExit(ReplayKind::Play);
    marked.marked = true;
    marked.level = 0;
    FinishedAttempt died = AttemptAtTheExit(ReplayKind::Play);
    died.outcome.exitReached = false;
    died.level = 1;
    for (const FinishedAttempt& attempt : {watched, marked, died}) run.AttemptEnded(attempt);
    run.AttemptEnded(AttemptAtTheExit(ReplayKind::Play));
    run.CaveStarted("gravlox1_real.cav", std::string(64, 'a'), 3, 3, 900);
    // No Save() at quit: the file of the cave start is what a killed game leaves.
  }
  RunProgress again;
  again.Open(path);
  EXPECT_FALSE(again.FirstRun());
  ASSERT_TRUE(again.HasRun());
  const Progress& saved = again.Saved();
  EXPECT_EQ(saved.setPath, "gravlox1_real.cav");
  EXPECT_EQ(saved.caveIndex, 3);
  EXPECT_EQ(saved.level, 3);
  EXPECT_EQ(saved.score, 900);
  EXPECT_EQ(saved.finished, (std::set<Progress::Level>{{std::string(64, 'e'), 3}}));
}

TEST(SummaryText, AttemptRecordsAndWhatWasWatched) {
  FinishedAttempt attempt = AttemptAtTheExit(ReplayKind::Play);
  attempt.beaten.fewestTicks = true;
  CaveRecords records;
  records.hasBestScore = true;
  records.bestScore = {200, 400, "x.replay"};
  records.hasFewestTicks = true;
  records.fewestTicks = {150, 340, "y.replay"};
  SummaryText text = SummaryOf(attempt, "Firefly Vaults", &records);
  EXPECT_EQ(text.title, "CAVE C/4: Firefly Vaults");
  ASSERT_EQ(text.rows.size(), 5u);
  EXPECT_EQ(text.rows[0].value, "12");
  EXPECT_EQ(text.rows[1].label, "Ticks");
  EXPECT_TRUE(text.rows[1].newRecord);
  EXPECT_FALSE(text.rows[2].newRecord);
  EXPECT_EQ(text.rows[3].value, "200");
  EXPECT_EQ(text.rows[4].value, "340");
  EXPECT_EQ(text.note, "");
  text = SummaryOf(AttemptAtTheExit(ReplayKind::WatchSolution), "", nullptr);
  EXPECT_EQ(text.title, "CAVE C/4");
  EXPECT_EQ(text.rows[3].value, "-");
  EXPECT_EQ(text.note, "Watched: the stored solution played it.");
}

}  // namespace
