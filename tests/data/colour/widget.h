// ƒwƒbƒ_[
class Widget;
bool ready = true, nAMESPACE;
