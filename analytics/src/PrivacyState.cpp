/*
 * Stores consent as an agreed flag and answers the opposite question, so both methods negate; with
 * nothing stored, the default of true means not refused.
 */
#include "Sorvex/Analysis/PrivacyState.h"

#include "Sorvex/Core/Model/PlayerPrefsProvider.h"

namespace Sorvex::Analysis {

namespace {
::Sorvex::Core::Model::PlayerPrefsProvider Agreed() {
    ::Sorvex::Core::Model::PlayerPrefsProvider agreed(PrivacyState::AgreedKey);
    agreed.DefaultBool = true;
    return agreed;
}
}  // namespace

bool PrivacyState::IsPrivacyRefused() {
    return !Agreed().Data<bool>();
}

void PrivacyState::SetPrivacyIsRefused(bool refused) {
    Agreed().SetData(!refused);
}

}  // namespace Sorvex::Analysis
