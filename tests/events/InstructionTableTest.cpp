/*
 * Checks the tables that bind instruction and expression names to code, and the small text form in
 * which their rows describe parameters. ParseParameters is tested first on its own, then used to
 * check the descriptions in the condition, action, flow and expression tables, so a badly written
 * row fails here under its name. Further tests compare the instruction table with a fixed list of
 * names and check how a repeated name is handled. Most of them read the shared tables returned by
 * the getters; the registration test fills a table of its own.
 */
#include "events/ExecutorInstructions.h"
#include "events/ExpressionFunctions.h"
#include "instructions/AllInstructions.h"

#include <gtest/gtest.h>

// The form is a kind, one space and a name, with ", " between parameters and a final "?" on an
// optional one.
TEST(InstructionParameters, ReadKindsNamesAndOptionalMarks)
{
    // The sample covers a one-word name, a name with a space in it, a parameter without a mark and
    // one with it.
    const auto parsed = ParseParameters("object Object, number Centre X, compare Sign, number Volume?");
    ASSERT_TRUE(parsed);
    // Asserted, as the checks below index up to element 3.
    ASSERT_EQ(parsed->size(), 4u);
    EXPECT_EQ((*parsed)[0].kind, ParameterKind::Object);
    // The kind ends at the first space and the rest is the name, so later spaces belong to the
    // name.
    EXPECT_EQ((*parsed)[1].name, "Centre X");
    EXPECT_EQ((*parsed)[2].kind, ParameterKind::Compare);
    EXPECT_FALSE((*parsed)[2].optional);
    // The mark sets the optional flag and is not kept in the name: "Volume?" becomes "Volume".
    EXPECT_EQ((*parsed)[3].name, "Volume");
    EXPECT_TRUE((*parsed)[3].optional);
    // An instruction without parameters is valid: empty text parses to an empty list, which is
    // different from the empty result that stands for a refusal.
    EXPECT_TRUE(ParseParameters("")->empty());
}

TEST(InstructionParameters, RefuseWhatDoesNotFollowTheForm)
{
    // In order: a kind without a name, an unknown kind, a comma without its space, a separator
    // with nothing after it, a mark without a name, a capital in the kind, and two spaces before
    // the name. The parser refuses the whole text in these cases and does not return the
    // parameters it could read.
    for (const char* bad :
         {"number", "numbr X", "number X,number Y", "number X, ", "number ?", "Number X", "number  X"})
        EXPECT_FALSE(ParseParameters(bad)) << bad;
}

// Runs through the table itself and not a list of names, so a newly bound instruction is covered
// without touching this test.
TEST(InstructionParameters, EveryBoundInstructionDescribesItsParametersInTheForm)
{
    for (const auto* rows : {&GetInstructionTable().conditions, &GetInstructionTable().actions})
        for (const auto& [name, info] : *rows)
        {
            // A row needs a function to call, a description that parses and a rule that is not
            // empty. These are expectations, not assertions, so one run reports all the faulty
            // rows.
            EXPECT_NE(info.function, nullptr) << name;
            EXPECT_TRUE(ParseParameters(info.parameters)) << name << ": " << info.parameters;
            // The rule is a C string here; EXPECT_STRNE compares its characters, where EXPECT_NE
            // would compare addresses.
            EXPECT_STRNE(info.rule, "") << name;
        }
}

// Flow instructions have tables of their own, whose rows carry an InstructionFlow value where the
// bound ones carry a function.
TEST(InstructionParameters, EveryFlowInstructionDescribesItsParametersAndRule)
{
    for (const FlowTable* flows : {&ConditionFlows(), &ActionFlows()})
        for (const auto& [name, info] : *flows)
        {
            // None is the one value a row must not have, since being in these tables means having
            // a flow.
            EXPECT_NE(info.flow, InstructionFlow::None) << name;
            EXPECT_TRUE(ParseParameters(info.parameters)) << name << ": " << info.parameters;
            EXPECT_STRNE(info.rule, "") << name;
        }
}

// The descriptions are lists separate from the tables used for calls. This test ties the two
// together: names described as one function must lead to one function, and the number of names
// must match.
TEST(InstructionParameters, EveryExpressionFunctionDescribesItsArgumentsAndRule)
{
    // The descriptions are returned by value and kept in the array, while the tables are referred
    // to by address.
    const std::pair<std::vector<ExpFunctionInfo>, const ExpTable*> tables[] = {
        {DescribeExpBuiltinTable(), &GetExpBuiltinTable()},
        {DescribeExpObjectBuiltinTable(), &GetExpObjectBuiltinTable()},
    };
    for (const auto& [described, table] : tables)
    {
        std::size_t names = 0;
        for (const ExpFunctionInfo& function : described)
        {
            // Asserted because names[0] is read below, both in the messages and as the reference
            // for the other spellings.
            ASSERT_FALSE(function.names.empty());
            EXPECT_TRUE(ParseParameters(function.arguments)) << function.names[0] << ": " << function.arguments;
            EXPECT_NE(function.rule, "") << function.names[0];
            for (const std::string& name : function.names)
                EXPECT_EQ(table->at(name), table->at(function.names[0])) << name << " calls another function";
            // Counts spellings and not functions, because the table has an entry for each
            // spelling: a function with three names adds 3.
            names += function.names.size();
        }
        EXPECT_EQ(names, table->size()); // every name of the table is described, once
    }
}

// The names games are written with, by family: each must be bound in its own table.
TEST(InstructionTable, BindsEveryConditionAndActionGamesUse)
{
    // Written out by hand and not taken from the table, so that renaming or dropping a binding
    // fails here. Games refer to instructions by these exact names, which makes a changed spelling
    // a break for them.
    const std::vector<std::string> conditions = {"PosX",
                                                 "PosY",
                                                 "Distance",
                                                 "Arret",
                                                 "Vitesse",
                                                 "SeDirige",
                                                 "Animation",
                                                 "AnimStopped",
                                                 "Direction",
                                                 "Sprite",
                                                 "EstTourne",
                                                 "Visible",
                                                 "Invisible",
                                                 "Opacity",
                                                 "Layer",
                                                 "Plan",
                                                 "ScaleWidth",
                                                 "ScaleHeight",
                                                 "NbObjet",
                                                 "AjoutObjConcern",
                                                 "AjoutHasard",
                                                 "Collision",
                                                 "CollisionNP",
                                                 "Egal",
                                                 "VarScene",
                                                 "VarSceneTxt",
                                                 "VarSceneDef",
                                                 "VarGlobal",
                                                 "VarGlobalTxt",
                                                 "VarGlobalDef",
                                                 "VarObjet",
                                                 "VarObjetTxt",
                                                 "VarObjetDef",
                                                 "Timer",
                                                 "TimerPaused",
                                                 "TimeScale",
                                                 "CameraX",
                                                 "CameraY",
                                                 "CameraAngle",
                                                 "KeyPressed",
                                                 "SourisX",
                                                 "SourisY",
                                                 "SourisBouton",
                                                 "SourisSurObjet",
                                                 "JoystickAxis",
                                                 "JoystickButtonDown",
                                                 "SoundPlaying",
                                                 "SoundPaused",
                                                 "SoundStopped",
                                                 "MusicPlaying",
                                                 "MusicPaused",
                                                 "MusicStopped",
                                                 "SoundCanalVolume",
                                                 "MusicCanalVolume",
                                                 "GlobalVolume",
                                                 "FileExists",
                                                 "GroupExists"};
    // AjoutObjConcern, AjoutHasard and Opacity are in both lists on purpose, since a condition and
    // an action may have the same name.
    const std::vector<std::string> actions = {"MettreX",
                                              "MettreY",
                                              "MettreXY",
                                              "MettreAutour",
                                              "MettreAutourPos",
                                              "MoveObjects",
                                              "AddForceXY",
                                              "AddForceAL",
                                              "AddForceVers",
                                              "AddForceVersPos",
                                              "AddForceTourne",
                                              "AddForceTournePos",
                                              "Arreter",
                                              "Ecarter",
                                              "Rebondir",
                                              "ChangeAnimation",
                                              "ChangeDirection",
                                              "ChangeSprite",
                                              "PauseAnimation",
                                              "PlayAnimation",
                                              "TourneVers",
                                              "TourneVersPos",
                                              "Cache",
                                              "Montre",
                                              "Opacity",
                                              "ChangeColor",
                                              "ChangeLayer",
                                              "ChangePlan",
                                              "ChangeScale",
                                              "ChangeScaleWidth",
                                              "ChangeScaleHeight",
                                              "Create",
                                              "Duplicate",
                                              "Delete",
                                              "AjoutObjConcern",
                                              "AjoutHasard",
                                              "ModVarObjet",
                                              "ModVarObjetTxt",
                                              "ResetTimer",
                                              "PauseTimer",
                                              "UnPauseTimer",
                                              "ChangeTimeScale",
                                              "SceneBackground",
                                              "CentreCamera",
                                              "FixCamera",
                                              "RotateCamera",
                                              "ZoomCamera",
                                              "SetFullScreen",
                                              "CentreSouris",
                                              "CentreSourisX",
                                              "CentreSourisY",
                                              "SetMouseXY",
                                              "CacheSouris",
                                              "MontreSouris",
                                              "GetJoystickAxis",
                                              "PlaySound",
                                              "PlaySoundCanal",
                                              "StopSoundCanal",
                                              "PauseSoundCanal",
                                              "RePlaySoundCanal",
                                              "PlayMusic",
                                              "PlayMusicCanal",
                                              "StopMusicCanal",
                                              "PauseMusicCanal",
                                              "RePlayMusicCanal",
                                              "ModVolumeSoundCanal",
                                              "ModVolumeMusicCanal",
                                              "ModGlobalVolume",
                                              "LireFichierExp",
                                              "LireFichierTxt",
                                              "EcrireFichierExp",
                                              "EcrireFichierTxt",
                                              "DeleteFichier",
                                              "DeleteGroupFichier",
                                              "EcrireTexte",
                                              "ShowMsgBox",
                                              "ShowYesNoMsgBox",
                                              "ShowTextInput",
                                              "ShowOpenFile",
                                              "EnvoiDataNet"};
    // Guards the lists themselves: a line lost while editing would otherwise quietly reduce what
    // is checked. Change these numbers together with the lists.
    ASSERT_EQ(conditions.size(), 57u);
    ASSERT_EQ(actions.size(), 80u);
    const InstructionTable& table = GetInstructionTable();
    // The table may hold more names than the list; the test asks for presence, not for equality.
    // The message says which family is concerned, as the name alone can belong to both.
    for (const std::string& name : conditions)
        EXPECT_EQ(table.conditions.count(name), 1u) << "condition " << name;
    for (const std::string& name : actions)
        EXPECT_EQ(table.actions.count(name), 1u) << "action " << name;
    // The same name binds a condition and an action to functions of their own.
    for (const char* name : {"AjoutHasard", "AjoutObjConcern", "Opacity"})
        EXPECT_NE(table.conditions.at(name).function, table.actions.at(name).function) << name;
}

namespace
{
bool First(RuntimeScene&, ObjectsConcerned&, const BoundInstruction&, const Evaluateur&)
{
    return true;
}
bool Second(RuntimeScene&, ObjectsConcerned&, const BoundInstruction&, const Evaluateur&)
{
    return false;
}
} // namespace

// Conditions and actions are two tables: a name is unique within each, and a second row of a name
// already there is left out and said.
TEST(InstructionTable, RegisteringANameTwiceIsSaid)
{
    // A table of its own, so that the repeated rows do not end up in the shared one, whose
    // duplicates must stay empty for the last test.
    InstructionTable table;
    const InstructionFunction first = First;
    const InstructionFunction second = Second;
    // The rows give a name and a function and leave the other fields at their defaults, which
    // registration accepts.
    table.AddConditions({{"Same", {first}}, {"Other", {first}}});
    table.AddActions({{"Same", {second}}});
    // "Same" is now both a condition and an action, which does not count as a duplicate.
    EXPECT_TRUE(table.duplicates.empty());

    table.AddConditions({{"Same", {second}}});
    // Two rows of a single call are both refused, so a duplicate is noted per row and not per name
    // or per call.
    table.AddActions({{"Same", {first}}, {"Same", {first}}});
    // Entries follow the order of registration and start with the family, which tells the
    // condition from the action of the same name.
    EXPECT_EQ(table.duplicates, (std::vector<std::string>{"condition Same", "action Same", "action Same"}));
    // The first row registered wins: the condition keeps first and the action keeps second,
    // although later rows offered the opposite.
    EXPECT_EQ(table.conditions.at("Same").function, first);
    EXPECT_EQ(table.actions.at("Same").function, second);
}

TEST(InstructionTable, EveryNameOfThePlayerIsRegisteredOnce)
{
    // Compared with an empty list instead of calling empty(), so that a failure prints the names
    // registered twice.
    EXPECT_EQ(GetInstructionTable().duplicates, std::vector<std::string>{});
}
