#pragma once

#include <QtCore/QString>

namespace vantrel {

// The pages of the About window ("IconLicensingDisplay") and of the privacy
// group of the Preferences window ("PrivacyPolicyDisplay").
QString iconLicensingDisplayHtml();
QString privacyPolicyDisplayHtml();

} // namespace vantrel
