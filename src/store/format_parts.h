#pragma once

// The pieces of the kept file's JSON that the snapshot and the journal share. Each reader
// returns an empty string on success, otherwise what is wrong, naming `what`.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <initializer_list>
#include <string>
#include <vector>

#include "puzzle/move.h"

namespace format_parts {

using Error = std::string;

// Four characters a turn: axis (y, x, z), first and last layer, + or -.
QString MovesText(const std::vector<Move>& moves);
// Each step a list [turns, codes, count before, count after, at once].
QJsonArray StepsJson(const std::vector<UndoStep>& steps);

std::string Quoted(const char* key);
Error ExactKeys(const QJsonObject& object, std::initializer_list<const char*> keys,
                const std::string& where);
// A whole number in [lo, hi].
Error ReadInt(const QJsonValue& value, long long lo, long long hi, long long& out,
              const std::string& what);
// Printable ASCII, at most max_length characters.
Error ReadAscii(const QJsonValue& value, qsizetype max_length, std::string& out,
                const std::string& what);
// Layers are checked against the puzzle later.
Error ReadMoves(const QJsonValue& value, int max_moves, std::vector<Move>& out,
                const std::string& what);
Error ReadSteps(const QJsonValue& value, std::vector<UndoStep>& out, const char* key);

}  // namespace format_parts
