#pragma once
// The commission an agent or sub-agent earns on the current document, computed from its lines
// by the system's commission mode and posted to his statement of account.
#include <QString>

#include "core/state.h"
#include "storage/predefined_field_numbers.h"

namespace documents {

struct Document;

struct AgentCommissionState {
  QString AgentCommissionResult;  // the description and amount of the last posting
  QString SubAgentPrefix;         // "Sub " + name + "/" after a sub-agent's posting
};
AgentCommissionState& AgentCommissions();

// Predefined fields of the rates and of the agent's code.
using storage::kArtAgentRate;
using storage::kArtMinimumPrice;
using storage::kArtSubAgentRate;
using storage::kPartyAgentRate;
using storage::kPartyCode;
using storage::kPartySubAgentRate;

// The commission of a document value for its agent (isAgent) or sub-agent, on the share of the
// document (its absolute value), posted on the date with the texts; returns it (0 when nothing
// was posted). Its lines get their amounts and articles cached; the editing session's document
// is neither read nor touched.
double PostAgentCommissionOf(Document& document, bool isAgent, int day, int month, int year, double share,
                             const QString& prefixText, const QString& referenceText, const QString& extraText);

}  // namespace documents
