// The login and the registration, answered straight and after the member
// stopped watching their wait: the window left open, closed either way, or the
// member's next press in it (the same again, or with the boxes retyped). The
// client ends where the straight answer leaves it: the account, the password
// and what the login window shows.
#include "tests/support/request_ways.h"

#include <QLineEdit>

#include "login_harness.h"
#include "login_samples.h"

using namespace marvane;

namespace {

using testsupport::RequestCase;
using testsupport::Way;

class LoginRequestWays : public logintest::LoginHarness, public ::testing::WithParamInterface<testsupport::CaseWay> {
 protected:
  std::vector<RequestCase> Cases();

  testsupport::WayOutcome RunWay(const RequestCase& c, Way way) {
    testsupport::WayOutcome outcome = testsupport::RunRequestWay(server, c, way, whileWaiting, shown);
    // What the member reads next: the login window's ID box, or the main window once logged in.
    const frmLoginScr* login = LoginScr().IfLoaded();
    outcome.kept << (login ? "login box " + login->txtUserID->text() : QStringLiteral("no login window"))
                 << (AddUser().IsLoaded() ? "registration window open" : "no registration window")
                 << (MainScr().IsLoaded() ? "main window" : "no main window");
    return outcome;
  }

  static frmLoginScr* Login() { return LoginScr().IfLoaded(); }
  static void Retype(const QString& id, const QString& password) {
    Login()->txtUserID->setText(id);
    Login()->txtPassword->setText(password);
  }
  static frmAddUser* Registration() { return AddUser().IfLoaded(); }
};

std::vector<RequestCase> LoginRequestWays::Cases() {
  // The member record, then the owned horses (none) in one answer.
  const QString login = logintest::LoginReplyFields().Message() + "L01A[^0[^";
  const auto openLogin = [] {
    LoginScr().Get();
    Retype("ab12", "secret12");
  };
  const auto enter = [] { Login()->cmdEnter_Click(); };
  const auto openRegistration = [] {
    LoginScr().Get()->txtUserID->setText("before");
    frmAddUser* form = AddUser().Get();
    form->txtLoginID->setText("newid12");
    form->txtName->setText(QString::fromUtf8("馬主花子"));
    form->txtPassword->setText("abcd1234");
    form->txtConfirmPassword->setText("abcd1234");
    form->txtEmail->setText("hanako@mail.example");
  };
  const auto confirm = [] { Registration()->cmdConfirm_Click(); };
  // The login window's own close, as the window system's, ends the program: the test only records that.
  const RequestCase sameAgain{.name = "L01_login",
                              .code = "L01",
                              .answer = login,
                              .open = openLogin,
                              .ask = enter,
                              .window = Login,
                              .close = [] { Login()->cmdExit->Click(); },
                              .next = enter};
  RequestCase retyped = sameAgain;
  retyped.name = "L01_login_retyped";
  retyped.next = [enter] {
    Retype("zz99", "other123");
    enter();
  };
  return {
      sameAgain,
      retyped,
      {.name = "A01_registration",
       .code = "A01",
       .answer = QString::fromUtf8("A01[^登録が完了しました[^"),
       .open = openRegistration,
       .ask = confirm,
       .window = Registration,
       .close = [] { Registration()->cmdExit->Click(); },
       .next =
           [confirm] {
             Registration()->txtLoginID->setText("other99");
             confirm();
           }},
  };
}

REQUEST_WAYS_TEST(LoginRequestWays, "login", "L01_login", "L01_login_retyped", "A01_registration");

}  // namespace
