<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>LYRNEX</name>
    <message>
        <source>言語 / Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>言語の設定を保存できません: %1</source>
        <translation>Cannot save the language setting: %1</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>表示更新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>View</translation>
    </message>
    <message>
        <source>テスター通信</source>
        <translation>Tester link</translation>
    </message>
    <message>
        <source>データ保存</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>シミュレータ</source>
        <translation>Simulator</translation>
    </message>
    <message>
        <source>記録No.</source>
        <translation>Record No.</translation>
    </message>
    <message>
        <source>画像No.</source>
        <translation>Image No.</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>縦</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>ゾーン</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>横位置</source>
        <translation>X</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>元</source>
        <translation>Raw</translation>
    </message>
    <message>
        <source>DF後</source>
        <translation>Filtered</translation>
    </message>
    <message>
        <source>ｿﾞｰﾝ左</source>
        <translation>Zone L</translation>
    </message>
    <message>
        <source>輝度差</source>
        <translation>Diff</translation>
    </message>
    <message>
        <source>ｿﾞｰﾝ右</source>
        <translation>Zone R</translation>
    </message>
    <message>
        <source>今のナイフ位置と輝度をこのゾーンの記録にする</source>
        <translation>Record the knife position and the luminances for this zone</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>最後の記録を取り消す</source>
        <translation>Drop the last record</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>記録をすべて消す</source>
        <translation>Clear all records</translation>
    </message>
    <message>
        <source>記録ｸﾘｱ</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>一つ外側のゾーンへ移る</source>
        <translation>Go to the next zone outward</translation>
    </message>
    <message>
        <source>ｿﾞｰﾝ外</source>
        <translation>Zone out</translation>
    </message>
    <message>
        <source>一つ内側のゾーンへ移る</source>
        <translation>Go to the next zone inward</translation>
    </message>
    <message>
        <source>ｿﾞｰﾝ内</source>
        <translation>Zone in</translation>
    </message>
    <message>
        <source>模擬の輝度プロファイルを入れる・切る</source>
        <translation>Switch the simulated luminance profile on or off</translation>
    </message>
    <message>
        <source>輝度グラフ</source>
        <translation>Lum. graph</translation>
    </message>
    <message>
        <source>ナイフ位置グラフを開く</source>
        <translation>Open the knife position graph</translation>
    </message>
    <message>
        <source>測定量グラフ</source>
        <translation>Meas. graph</translation>
    </message>
    <message>
        <source>自動で動いているものを止めて手動に戻す</source>
        <translation>Stop whatever runs by itself and return to manual</translation>
    </message>
    <message>
        <source>10秒間の表示更新の回数を測る</source>
        <translation>Count the display refreshes in 10 seconds</translation>
    </message>
    <message>
        <source>毎フレームのゾーン解析と輝度表示を入れる・切る</source>
        <translation>Switch the zone analysis and the luminance read-outs of every frame on or off</translation>
    </message>
    <message>
        <source>非表示(輝度等）</source>
        <translation>Hide (luminance etc.)</translation>
    </message>
    <message>
        <source>輝度差がしきい値以下のときGOを出す</source>
        <translation>Show GO when the luminance difference is below the threshold</translation>
    </message>
    <message>
        <source>一致サイン   輝度差</source>
        <translation>Null sign   diff.</translation>
    </message>
    <message>
        <source>デジタルフィルター後の値を表示する</source>
        <translation>Show the values after the digital filter</translation>
    </message>
    <message>
        <source>ﾃﾞｼﾞﾀﾙﾌｨﾙﾀｰ</source>
        <translation>Digital filter</translation>
    </message>
    <message>
        <source>Ｘ</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Ｙ</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>X軸を原点へ戻す</source>
        <translation>Return X to the origin</translation>
    </message>
    <message>
        <source>原点戻</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Y軸を原点へ戻す</source>
        <translation>Return Y to the origin</translation>
    </message>
    <message>
        <source>今の位置を原点にする</source>
        <translation>Make the present position the origin</translation>
    </message>
    <message>
        <source>原点ﾘｾｯﾄ</source>
        <translation>Reset origin</translation>
    </message>
    <message>
        <source>ナイフを往復させて脱調がないか調べる</source>
        <translation>Move the knife back and forth to check for lost steps</translation>
    </message>
    <message>
        <source>脱調チェック</source>
        <translation>Step-out check</translation>
    </message>
    <message>
        <source>FX,RX,FY,RY(回転方向）</source>
        <translation>FX,RX,FY,RY (direction)</translation>
    </message>
    <message>
        <source>移動量を1/1000mm単位で</source>
        <translation>Amount in 1/1000 mm</translation>
    </message>
    <message>
        <source>実行回数</source>
        <translation>Repeats</translation>
    </message>
    <message>
        <source>コマンド間隔（ｍｓ）</source>
        <translation>Interval (ms)</translation>
    </message>
    <message>
        <source>モーター設定</source>
        <translation>Motor settings</translation>
    </message>
    <message>
        <source>CCD画像サイズ</source>
        <translation>CCD image size</translation>
    </message>
    <message>
        <source>CCD画質調整</source>
        <translation>CCD image quality</translation>
    </message>
    <message>
        <source>モーター速度設定</source>
        <translation>Motor speeds</translation>
    </message>
    <message>
        <source>モーター加速データ</source>
        <translation>Motor acceleration data</translation>
    </message>
    <message>
        <source>測定ゾーン設定</source>
        <translation>Measuring zones</translation>
    </message>
    <message>
        <source>平均化</source>
        <translation>Averaging</translation>
    </message>
    <message>
        <source>バックラッシュ補正</source>
        <translation>Backlash compensation</translation>
    </message>
    <message>
        <source>自動測定</source>
        <translation>Automatic measurement</translation>
    </message>
    <message>
        <source>表示更新レート</source>
        <translation>Refresh rate</translation>
    </message>
    <message>
        <source>ＣＣＤ入力（ｏｎ／ｏｆｆ)</source>
        <translation>CCD input (on/off)</translation>
    </message>
    <message>
        <source>クロップボード取込(on/off)</source>
        <translation>Clipboard input (on/off)</translation>
    </message>
    <message>
        <source>表示更新(on/off)</source>
        <translation>Display refresh (on/off)</translation>
    </message>
    <message>
        <source>鏡境界＆ゾーン位置表示(on/off)</source>
        <translation>Mirror edge and zone marks (on/off)</translation>
    </message>
    <message>
        <source>輝度グラフ上ゾーン位置表示(on/off)</source>
        <translation>Zone marks on the luminance graph (on/off)</translation>
    </message>
    <message>
        <source>画面より画像入力(on/off)</source>
        <translation>Image from the screen (on/off)</translation>
    </message>
    <message>
        <source>ゾーン測定結果</source>
        <translation>Zone records</translation>
    </message>
    <message>
        <source>XY移動</source>
        <translation>XY move</translation>
    </message>
    <message>
        <source>コンポジット画像表示</source>
        <translation>Composite image</translation>
    </message>
    <message>
        <source>ゾーン輝度差</source>
        <translation>Zone luminance difference</translation>
    </message>
    <message>
        <source>内部データ表示</source>
        <translation>Internal data</translation>
    </message>
    <message>
        <source>ＸＹ座標＆日付（下、上、なし）</source>
        <translation>XY position and date (bottom, top, none)</translation>
    </message>
    <message>
        <source>画像取込位置設定</source>
        <translation>Screen grab position</translation>
    </message>
    <message>
        <source>ＣＯＭポートオ-プン</source>
        <translation>Open COM port</translation>
    </message>
    <message>
        <source>通信モード変更（通信の有無）</source>
        <translation>Link mode (talk to the tester or not)</translation>
    </message>
    <message>
        <source>任意コマンド送信</source>
        <translation>Send a command</translation>
    </message>
    <message>
        <source>画像ｺﾝﾎﾟｼﾞｯﾄon/off</source>
        <translation>Composite on/off</translation>
    </message>
    <message>
        <source>測定値(EXCEL)</source>
        <translation>Results (EXCEL)</translation>
    </message>
    <message>
        <source>測定値(LIST)</source>
        <translation>Results (LIST)</translation>
    </message>
    <message>
        <source>鏡面精度計算(sixtests)</source>
        <translation>Mirror figure (sixtests)</translation>
    </message>
    <message>
        <source>面精度</source>
        <translation>Surface figure</translation>
    </message>
    <message>
        <source>sixtests(dos/win)選択</source>
        <translation>sixtests (dos/win)</translation>
    </message>
    <message>
        <source>元画像</source>
        <translation>Original image</translation>
    </message>
    <message>
        <source>コンポジット画像</source>
        <translation>Composite image</translation>
    </message>
    <message>
        <source>画質</source>
        <translation>Image quality</translation>
    </message>
    <message>
        <source>鏡を45°回す</source>
        <translation>Turn the mirror 45°</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>内部データ</source>
        <translation>Internal data</translation>
    </message>
    <message>
        <source>送受信情報</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>履歴</source>
        <translation>History</translation>
    </message>
    <message>
        <source>ｴｺｰ</source>
        <translation>Echoes</translation>
    </message>
    <message>
        <source>このウィンドウを隠す</source>
        <translation>Hide this window</translation>
    </message>
    <message>
        <source>非表示</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>ｿﾞｰﾝ測定結果</source>
        <translation>Zone records</translation>
    </message>
    <message>
        <source>記録クリア</source>
        <translation>Clear records</translation>
    </message>
    <message>
        <source>このウィンドウを閉じる</source>
        <translation>Close this window</translation>
    </message>
    <message>
        <source>XＹ</source>
        <translation>XY</translation>
    </message>
    <message>
        <source>原点リセット</source>
        <translation>Reset origin</translation>
    </message>
    <message>
        <source>ゾ</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>横</source>
        <translation>X</translation>
    </message>
    <message>
        <source>サ</source>
        <translation>S</translation>
    </message>
    <message>
        <source>倍率</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>左右（Ｘ）</source>
        <translation>Left-right (X)</translation>
    </message>
    <message>
        <source>ネジピッチ</source>
        <translation>Screw pitch</translation>
    </message>
    <message>
        <source>X軸のねじのピッチ</source>
        <translation>Screw pitch of the X axis</translation>
    </message>
    <message>
        <source>ステップ／回転</source>
        <translation>Steps/turn</translation>
    </message>
    <message>
        <source>ギア比</source>
        <translation>Gear ratio</translation>
    </message>
    <message>
        <source>前後（Ｙ）</source>
        <translation>Back-forth (Y)</translation>
    </message>
    <message>
        <source>Y軸のねじのピッチ</source>
        <translation>Screw pitch of the Y axis</translation>
    </message>
    <message>
        <source>COMポート</source>
        <translation>COM port</translation>
    </message>
    <message>
        <source>シリアルポートを探し直す</source>
        <translation>Search the serial ports again</translation>
    </message>
    <message>
        <source>再検索</source>
        <translation>Rescan</translation>
    </message>
    <message>
        <source>通信速度(bpi)</source>
        <translation>Speed (bps)</translation>
    </message>
    <message>
        <source>オープン</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>起動時にポートを開く</source>
        <translation>Open the port at start</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>ポートはメニューから開く</source>
        <translation>Open the port from the menu</translation>
    </message>
    <message>
        <source>手動</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>モーター設定を変更する</source>
        <translation>Change the motor settings</translation>
    </message>
    <message>
        <source>設定変更</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>変更を捨てて閉じる</source>
        <translation>Drop the changes and close</translation>
    </message>
    <message>
        <source>画像のコンポジット数</source>
        <translation>Frames per composite</translation>
    </message>
    <message>
        <source>コンポジット</source>
        <translation>Composite</translation>
    </message>
    <message>
        <source>コンポジット種類</source>
        <translation>Composite kind</translation>
    </message>
    <message>
        <source>コンポジットを続けて作る</source>
        <translation>Make composites continuously</translation>
    </message>
    <message>
        <source>連続</source>
        <translation>Continuous</translation>
    </message>
    <message>
        <source>コンポジットを一回だけ作る</source>
        <translation>Make one composite</translation>
    </message>
    <message>
        <source>単発</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>複数画素平均のレベル（１～４）
1 ： 画素平均なし
2 ： Y方向５ドット
3 ： XY方向に１１ドット
4 ： XY方向に１５ドット</source>
        <translation>Pixel averaging level (1 to 4)
1: no averaging
2: 5 pixels along Y
3: 11 pixels in X and Y
4: 15 pixels in X and Y</translation>
    </message>
    <message>
        <source>入力した値を設定する</source>
        <translation>Apply the values entered</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>モーター速度</source>
        <translation>Motor speeds</translation>
    </message>
    <message>
        <source>Ｘモーター最高速度</source>
        <translation>X motor max. speed</translation>
    </message>
    <message>
        <source>（通常ゼロを指定）</source>
        <translation>(normally zero)</translation>
    </message>
    <message>
        <source>Ｘモーター最低速度</source>
        <translation>X motor min. speed</translation>
    </message>
    <message>
        <source>Ｙモーター最高速度</source>
        <translation>Y motor max. speed</translation>
    </message>
    <message>
        <source>Ｙモーター最低速度</source>
        <translation>Y motor min. speed</translation>
    </message>
    <message>
        <source>ポートを開くとき速度を送る</source>
        <translation>Send the speeds when the port opens</translation>
    </message>
    <message>
        <source>オープン時に速度コマンドを送信する</source>
        <translation>Send the speed commands when opening</translation>
    </message>
    <message>
        <source>停止時にブレーキをかける</source>
        <translation>Brake when stopping</translation>
    </message>
    <message>
        <source>ブレーキ指定　（最後にブレーキがかかる）マイコンリセット後に有効</source>
        <translation>Brake (applied at the end) after a controller reset</translation>
    </message>
    <message>
        <source>送る前にリセットする</source>
        <translation>Reset before sending</translation>
    </message>
    <message>
        <source>速度変更時にＷ（リセット）コマンドを送信する。</source>
        <translation>Send the W (reset) command when speeds change</translation>
    </message>
    <message>
        <source>速度をコントローラーへ送る</source>
        <translation>Send the speeds to the controller</translation>
    </message>
    <message>
        <source>測定ｿﾞｰﾝ</source>
        <translation>Measuring zones</translation>
    </message>
    <message>
        <source>有効口径(mm)</source>
        <translation>Clear aperture (mm)</translation>
    </message>
    <message>
        <source>最外周測定基準点(pix)</source>
        <translation>Outermost zone (pix)</translation>
    </message>
    <message>
        <source>測定刻み（pix）</source>
        <translation>Zone step (pix)</translation>
    </message>
    <message>
        <source>焦点距離（鏡中心)mm</source>
        <translation>Focal length (centre) mm</translation>
    </message>
    <message>
        <source>パラボラ係数(少数点以下最大７桁）</source>
        <translation>Conic constant (up to 7 decimals)</translation>
    </message>
    <message>
        <source>測定ゾーン数（自動測定）</source>
        <translation>Number of zones (automatic)</translation>
    </message>
    <message>
        <source>ゾーンの％を計算し直す</source>
        <translation>Compute the zones' % again</translation>
    </message>
    <message>
        <source>％ 再計算</source>
        <translation>% Recompute</translation>
    </message>
    <message>
        <source>ゾーンを設定して閉じる</source>
        <translation>Set the zones and close</translation>
    </message>
    <message>
        <source>設定完了</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>コマンド</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>入力したコマンドをコントローラーへ送る</source>
        <translation>Send the command entered to the controller</translation>
    </message>
    <message>
        <source>送信</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>オープン時に送るコマンド</source>
        <translation>Commands sent at opening</translation>
    </message>
    <message>
        <source>ポートを開くときに送るコマンドとして登録する</source>
        <translation>Register as the commands sent when the port opens</translation>
    </message>
    <message>
        <source>登録</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>画像取込位置</source>
        <translation>Screen grab position</translation>
    </message>
    <message>
        <source>最低ﾒﾓﾘ(KB)</source>
        <translation>Min. memory (KB)</translation>
    </message>
    <message>
        <source>反応回数</source>
        <translation>Response count</translation>
    </message>
    <message>
        <source>画像取込位置の決め方を切り替える</source>
        <translation>Switch how the grab position is chosen</translation>
    </message>
    <message>
        <source>切替</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>今の画像取込位置に固定する</source>
        <translation>Fix the grab position where it is</translation>
    </message>
    <message>
        <source>位置固定</source>
        <translation>Fix position</translation>
    </message>
    <message>
        <source>加速データ</source>
        <translation>Acceleration data</translation>
    </message>
    <message>
        <source>Xモーター　速度オフセット</source>
        <translation>X motor speed offset</translation>
    </message>
    <message>
        <source>（プラス、マイナス）</source>
        <translation>(plus or minus)</translation>
    </message>
    <message>
        <source>ブレーキ指定　　（指定すると最後にブレーキがかかります）</source>
        <translation>Brake (the stage brakes at the end)</translation>
    </message>
    <message>
        <source>加速テーブルを調べる</source>
        <translation>Check the acceleration table</translation>
    </message>
    <message>
        <source>データ確認</source>
        <translation>Check data</translation>
    </message>
    <message>
        <source>加速テーブルをコントローラーへ送る</source>
        <translation>Send the acceleration table to the controller</translation>
    </message>
    <message>
        <source>テーブル送信</source>
        <translation>Send table</translation>
    </message>
    <message>
        <source>バックラッシュ</source>
        <translation>Backlash</translation>
    </message>
    <message>
        <source>位置決めを一方向からにしてバックラッシュを除く</source>
        <translation>Position from one direction to take up the backlash</translation>
    </message>
    <message>
        <source>一方向からの位置決め</source>
        <translation>One-direction positioning</translation>
    </message>
    <message>
        <source>Ｘもどし量（１／１０００ｍｍ）</source>
        <translation>X take-up (1/1000 mm)</translation>
    </message>
    <message>
        <source>Ｙもどし量（１／１０００ｍｍ）</source>
        <translation>Y take-up (1/1000 mm)</translation>
    </message>
    <message>
        <source>ナイフ位置グラフ</source>
        <translation>Knife position graph</translation>
    </message>
    <message>
        <source>ゾーンごとのナイフ位置を描く</source>
        <translation>Plot the knife position of each zone</translation>
    </message>
    <message>
        <source>ナイフ位置</source>
        <translation>Knife pos.</translation>
    </message>
    <message>
        <source>理想との差を描く</source>
        <translation>Plot the difference from the ideal</translation>
    </message>
    <message>
        <source>誤差グラフ</source>
        <translation>Error graph</translation>
    </message>
    <message>
        <source>ナイフ位置と誤差を両方描く</source>
        <translation>Plot knife positions and errors</translation>
    </message>
    <message>
        <source>両方</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>縦軸を縮小する</source>
        <translation>Zoom the vertical axis out</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>縦軸を拡大する</source>
        <translation>Zoom the vertical axis in</translation>
    </message>
    <message>
        <source>拡大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Ｙ方向移動量</source>
        <translation>Y step</translation>
    </message>
    <message>
        <source>１／１００ｍｍ単位　　１～１００</source>
        <translation>in 1/100 mm,  1 to 100</translation>
    </message>
    <message>
        <source>レベル１</source>
        <translation>Level 1</translation>
    </message>
    <message>
        <source>レベル２</source>
        <translation>Level 2</translation>
    </message>
    <message>
        <source>レベル３</source>
        <translation>Level 3</translation>
    </message>
    <message>
        <source>１０以上は１０単位（１０，２０，３０・・・）で指定する。                  移動量は、レベル１＞レベル２＞レベル３ になるように指定する</source>
        <translation>From 10 up, in tens (10, 20, 30 ...).  Give the steps so that level 1 &gt; level 2 &gt; level 3</translation>
    </message>
    <message>
        <source>Ｘ方向移動量</source>
        <translation>X step</translation>
    </message>
    <message>
        <source>１／１０００ｍｍ単位　　０～１０　（０は、Ｘ移動なし）</source>
        <translation>in 1/1000 mm,  0 to 10  (0: no X move)</translation>
    </message>
    <message>
        <source>左右ゾーン輝度の誤差範囲</source>
        <translation>Left-right zone luminance tolerance</translation>
    </message>
    <message>
        <source>輝度測定までのサンプリング数       （デジタルフィルターの係数と関連）</source>
        <translation>Samples per reading (goes with the digital filter coefficient)</translation>
    </message>
    <message>
        <source>時限スタート（秒）</source>
        <translation>Delayed start (s)</translation>
    </message>
    <message>
        <source>移動後の静定時間（ms）　０～１００００</source>
        <translation>Settle time after a move (ms)  0 to 10000</translation>
    </message>
    <message>
        <source>全径スキャンのステップ（1/1000 mm）　１～１００</source>
        <translation>Full-diameter scan step (1/1000 mm)  1 to 100</translation>
    </message>
    <message>
        <source>鏡の回転（度）</source>
        <translation>Mirror rotation (degrees)</translation>
    </message>
    <message>
        <source>測定の回数（組）　１～９</source>
        <translation>Number of sets  1 to 9</translation>
    </message>
    <message>
        <source>測定の終わりにブザーを鳴らす</source>
        <translation>Sound the buzzer at the end of a measurement</translation>
    </message>
    <message>
        <source>開始終了時にブザー</source>
        <translation>Buzzer at start and end</translation>
    </message>
    <message>
        <source>測定の始めと終わりに音ファイルを鳴らす</source>
        <translation>Play sound files at the start and end of a measurement</translation>
    </message>
    <message>
        <source>開始終了時にサウンド　（フォルダ）</source>
        <translation>Sound at start and end (folder)</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>開始の音を鳴らしてみる</source>
        <translation>Try the start sound</translation>
    </message>
    <message>
        <source>開始サウンドテスト</source>
        <translation>Test start sound</translation>
    </message>
    <message>
        <source>終了の音を鳴らしてみる</source>
        <translation>Try the end sound</translation>
    </message>
    <message>
        <source>終了サウンドテスト</source>
        <translation>Test end sound</translation>
    </message>
    <message>
        <source>各ゾーンのヌルを細かいピッチで求め直す</source>
        <translation>Find each zone's null again at a fine pitch</translation>
    </message>
    <message>
        <source>精密ヌル</source>
        <translation>Precise null</translation>
    </message>
    <message>
        <source>片側の読み数　２～１０</source>
        <translation>Readings per side  2 to 10</translation>
    </message>
    <message>
        <source>読みの間隔　１／１０００ｍｍ単位　１～１００</source>
        <translation>Reading pitch in 1/1000 mm  1 to 100</translation>
    </message>
    <message>
        <source>組数　１～９</source>
        <translation>Sets  1 to 9</translation>
    </message>
    <message>
        <source>全ゾーンの自動測定を始める</source>
        <translation>Start the automatic measurement of all zones</translation>
    </message>
    <message>
        <source>自動測定開始</source>
        <translation>Start measuring</translation>
    </message>
    <message>
        <source>テスターに送らず模擬プロファイルで自動測定を試す</source>
        <translation>Try the automatic measurement on the simulated profile, sending nothing to the tester</translation>
    </message>
    <message>
        <source>テストモード１</source>
        <translation>Test mode 1</translation>
    </message>
    <message>
        <source>テスターを動かし模擬プロファイルで自動測定を試す</source>
        <translation>Try the automatic measurement on the simulated profile, moving the tester</translation>
    </message>
    <message>
        <source>テストモード２</source>
        <translation>Test mode 2</translation>
    </message>
    <message>
        <source>水平直径の全半径をスキャンする</source>
        <translation>Scan every radius of the horizontal diameter</translation>
    </message>
    <message>
        <source>全径スキャン</source>
        <translation>Full-diameter scan</translation>
    </message>
    <message>
        <source>自動測定をこのステップの後で止める</source>
        <translation>Stop the automatic measurement after this step</translation>
    </message>
    <message>
        <source>測定停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>表示更新間隔</source>
        <translation>Display refresh interval</translation>
    </message>
    <message>
        <source>画像更新間隔（msec)</source>
        <translation>Image refresh interval (msec)</translation>
    </message>
    <message>
        <source>カメラプレビューレート（f/sec）</source>
        <translation>Camera preview rate (f/sec)</translation>
    </message>
    <message>
        <source>【注】　例えば100(msec)で１秒間で１０回になりますが、カメラ入力の場合やマシンのスピードで、頭打ちになります。</source>
        <translation>Note: 100 (msec) gives 10 refreshes a second, but a camera or a slow machine caps the rate.</translation>
    </message>
    <message>
        <source>選んだ画像サイズにする</source>
        <translation>Use the image size chosen</translation>
    </message>
    <message>
        <source>波長(nm)</source>
        <translation>Wavelength (nm)</translation>
    </message>
    <message>
        <source>目標K</source>
        <translation>Target K</translation>
    </message>
    <message>
        <source>中央遮蔽(mm)</source>
        <translation>Central obstruction (mm)</translation>
    </message>
    <message>
        <source>データ</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>スキャン</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>図をPNGに、数値をテキストに書き出す</source>
        <translation>Write the figure as PNG and the values as text</translation>
    </message>
    <message>
        <source>PNG・テキスト出力</source>
        <translation>PNG and text output</translation>
    </message>
    <message>
        <source>ストレール比 ≥ 0.8</source>
        <translation>Strehl ratio ≥ 0.8</translation>
    </message>
    <message>
        <source>波面 P-V ≤ λ/4</source>
        <translation>Wavefront P-V ≤ λ/4</translation>
    </message>
    <message>
        <source>波面 P-V ≤ λ/6</source>
        <translation>Wavefront P-V ≤ λ/6</translation>
    </message>
    <message>
        <source>波面 P-V ≤ λ/8</source>
        <translation>Wavefront P-V ≤ λ/8</translation>
    </message>
    <message>
        <source>ミリエ・ラクロア（全ゾーン許容内）</source>
        <translation>Millies-Lacroix (every zone within tolerance)</translation>
    </message>
    <message>
        <source>ナイフをXに %1 mm 動かす</source>
        <translation>Move the knife %1 mm along X</translation>
    </message>
    <message>
        <source>ナイフをYに %1 mm 動かす</source>
        <translation>Move the knife %1 mm along Y</translation>
    </message>
    <message>
        <source>は </source>
        <translation> stays at </translation>
    </message>
    <message>
        <source> のままです（-32768～32767 の整数を入力してください）</source>
        <translation> (enter a whole number from -32768 to 32767)</translation>
    </message>
    <message>
        <source>一致サインの輝度差</source>
        <translation>Null sign luminance difference</translation>
    </message>
    <message>
        <source>データファイルの名前に制御文字（改行、タブなど）は使えません。</source>
        <translation>The data file name cannot hold control characters (line breaks, tabs ...). </translation>
    </message>
    <message>
        <source>「</source>
        <translation>"</translation>
    </message>
    <message>
        <source>」のままです。</source>
        <translation>" is kept.</translation>
    </message>
    <message>
        <source>データファイルの名前「</source>
        <translation>The data file name "</translation>
    </message>
    <message>
        <source>」には設定ファイルに書けない文字があります。</source>
        <translation>" has characters the settings file cannot hold. </translation>
    </message>
    <message>
        <source>今回はこのまま使いますが、次回の起動には</source>
        <translation>It is used this time, but at the next start </translation>
    </message>
    <message>
        <source>前に保存した名前が残ります。</source>
        <translation>the name saved before comes back.</translation>
    </message>
    <message>
        <source>一方向位置決めあり</source>
        <translation>One-direction positioning on</translation>
    </message>
    <message>
        <source> すでに起動されてます。</source>
        <translation> LYRNEX is already running.</translation>
    </message>
    <message>
        <source>ＬＹＲＮＥＸは，ルートディレクトリでは使用できません。フォルダの配下で使用してください。</source>
        <translation>LYRNEX cannot be used in the root directory. Use it in a folder below it.</translation>
    </message>
    <message>
        <source> テスターと通信を中止します。</source>
        <translation> Stopping the link with the tester.</translation>
    </message>
    <message>
        <source> テスターと通信する状態に変更します。</source>
        <translation> Starting the link with the tester.</translation>
    </message>
    <message>
        <source>        終了してもいいですか？ </source>
        <translation>        Do you want to quit? </translation>
    </message>
    <message>
        <source>画像更新間隔とカメラプレビューレートは -32768～32767 の範囲の数値で入力してください。</source>
        <translation>Enter the image refresh interval and the camera preview rate as numbers from -32768 to 32767.</translation>
    </message>
    <message>
        <source>画像更新間隔には数値を入力してください。画像更新間隔は %1 msec のままです。</source>
        <translation>Enter a number for the image refresh interval. The interval stays at %1 msec.</translation>
    </message>
    <message>
        <source>画像更新間隔は 1 msec 以上にしてください。画像更新間隔は %1 msec のままです。</source>
        <translation>The image refresh interval must be at least 1 msec. The interval stays at %1 msec.</translation>
    </message>
    <message>
        <source> 画像を画面入力からカメラ入力に変更します。 </source>
        <translation> The image now comes from the camera instead of the screen. </translation>
    </message>
    <message>
        <source> 画像をカメラ入力から画面入力に変更します。 </source>
        <translation> The image now comes from the screen instead of the camera. </translation>
    </message>
    <message>
        <source>マウス</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>スクロールバー</source>
        <translation>Scroll bars</translation>
    </message>
    <message>
        <source>位置固定完。リソースチェックなし。</source>
        <translation>Position fixed. No resource check.</translation>
    </message>
    <message>
        <source>【注】　例えば100(msec)</source>
        <translation>Note: for example 100 (msec)</translation>
    </message>
    <message>
        <source>で１秒間で１０回になりますが、カメラ入力の場合やマシンのスピードで、頭打ちになります。　</source>
        <translation> gives 10 refreshes a second, but a camera or a slow machine caps the rate.</translation>
    </message>
    <message>
        <source>この画像サイズには設定できませんでした。</source>
        <translation>The camera could not be set to this image size.</translation>
    </message>
    <message>
        <source>画像のコンポジット数は 1～32767 の整数で入力してください。</source>
        <translation>Enter the frames per composite as a whole number from 1 to 32767.</translation>
    </message>
    <message>
        <source>複数画素平均のレベルは整数（１～４）で入力してください。</source>
        <translation>Enter the pixel averaging level as a whole number (1 to 4).</translation>
    </message>
    <message>
        <source>複数画素平均のレベル（１～４）
1 ： 画素平均なし
2 ： Y方向５ドット
</source>
        <translation>Pixel averaging level (1 to 4)
1: no averaging
2: 5 pixels along Y
</translation>
    </message>
    <message>
        <source>3 ： XY方向に１１ドット
4 ： XY方向に１５ドット</source>
        <translation>3: 11 pixels in X and Y
4: 15 pixels in X and Y</translation>
    </message>
    <message>
        <source>残ﾒﾓﾘ: </source>
        <translation>Free memory: </translation>
    </message>
    <message>
        <source>マウス位置保存</source>
        <translation>Mouse position saved</translation>
    </message>
    <message>
        <source>フォルダが存在しません。データは保存できません。</source>
        <translation>The folder does not exist. The data cannot be saved.</translation>
    </message>
    <message>
        <source> 準備できていません。</source>
        <translation> Not ready.</translation>
    </message>
    <message>
        <source> 画像No.は -32768～32767 の範囲の数値で入力してください。画像は保存していません。</source>
        <translation> Enter the image No. as a number from -32768 to 32767. The image was not saved.</translation>
    </message>
    <message>
        <source> 画像No.「%1」はファイル名に使えません（「/」を含む文字は使えません）。</source>
        <translation> The image No. "%1" cannot be used in a file name (no "/").</translation>
    </message>
    <message>
        <source>画像は保存していません。</source>
        <translation>The image was not saved.</translation>
    </message>
    <message>
        <source> 種類「%1」はファイル名に使えません（「/」を含む文字と「.」「..」は使えません）。</source>
        <translation> The kind "%1" cannot be used in a file name (no "/", and not "." or "..").</translation>
    </message>
    <message>
        <source> 画像ファイルを書き込めませんでした（フォルダに書き込めないか、ディスクが一杯です）。</source>
        <translation> The image file could not be written (the folder is not writable or the disk is full).</translation>
    </message>
    <message>
        <source>画像は保存していません。
%1</source>
        <translation>The image was not saved.
%1</translation>
    </message>
    <message>
        <source>この場所に '%1' という名前のファイルが既にあります。置き換えますか?</source>
        <translation>A file named '%1' already exists here. Replace it?</translation>
    </message>
    <message>
        <source> データ格納のフォルダが存在しないか、sixtests　の起動に失敗しました。</source>
        <translation> The data folder does not exist, or sixtests could not be started.</translation>
    </message>
    <message>
        <source> Windows版sixtestsの入力ファイル sixtests_win.txt をプログラムのフォルダに書き込めません</source>
        <translation> The input file sixtests_win.txt of the Windows sixtests could not be written in the program folder</translation>
    </message>
    <message>
        <source>でした。</source>
        <translation>.</translation>
    </message>
    <message>
        <source>鏡: 直径 %1 mm, 焦点距離 %2 mm, 円錐定数 K %3</source>
        <translation>Mirror: diameter %1 mm, focal length %2 mm, conic K %3</translation>
    </message>
    <message>
        <source>日時: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>鏡の回転: %1 度</source>
        <translation>Mirror rotation: %1 degrees</translation>
    </message>
    <message>
        <source>設定: ステップ %1 mm, NSAMP %2</source>
        <translation>Settings: step %1 mm, NSAMP %2</translation>
    </message>
    <message>
        <source>交差しなかった半径/mm: %1</source>
        <translation>Radii without a crossing/mm: %1</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>半径の数: %1</source>
        <translation>Number of radii: %1</translation>
    </message>
    <message>
        <source>%1 行目: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>全径スキャンのファイルではありません</source>
        <translation>Not a full-diameter scan file</translation>
    </message>
    <message>
        <source>鏡の行が読めません</source>
        <translation>The mirror line cannot be read</translation>
    </message>
    <message>
        <source>日時の行が読めません</source>
        <translation>The date line cannot be read</translation>
    </message>
    <message>
        <source>鏡の回転の行が読めません</source>
        <translation>The mirror rotation line cannot be read</translation>
    </message>
    <message>
        <source>設定の行が読めません</source>
        <translation>The settings line cannot be read</translation>
    </message>
    <message>
        <source>交差しなかった半径の行が読めません</source>
        <translation>The line of radii without a crossing cannot be read</translation>
    </message>
    <message>
        <source>交差しなかった半径が読めません: </source>
        <translation>A radius without a crossing cannot be read: </translation>
    </message>
    <message>
        <source>半径の数の行が読めません</source>
        <translation>The number of radii cannot be read</translation>
    </message>
    <message>
        <source>列見出しの行が読めません</source>
        <translation>The column heading line cannot be read</translation>
    </message>
    <message>
        <source>半径の行が読めません（半径、Y、SE、傾きの４つの数）</source>
        <translation>A radius line cannot be read (four numbers: radius, Y, SE, slope)</translation>
    </message>
    <message>
        <source>半径が小さい順に並んでいません</source>
        <translation>The radii are not in increasing order</translation>
    </message>
    <message>
        <source>半径の数より多い行があります</source>
        <translation>There are more lines than radii</translation>
    </message>
    <message>
        <source>LYRNEX 全径スキャン</source>
        <translation>LYRNEX full-diameter scan</translation>
    </message>
    <message>
        <source>記録がありません。'%1' はそのままにします。</source>
        <translation>No records. '%1' is left as it is.</translation>
    </message>
    <message>
        <source> Dosプロンプトが表示されています。データが正しければEnterキーで、グラフが出ます。</source>
        <translation> A DOS prompt is shown. If the data are right, press Enter for the graph.</translation>
    </message>
    <message>
        <source> SIXTESTSは、現在DOS版です。WINDOWS版に切り替えますか。</source>
        <translation> SIXTESTS is now the DOS version. Switch to the Windows version?</translation>
    </message>
    <message>
        <source> SIXTESTSは、現在Windows版です。DOS版に切り替えますか。</source>
        <translation> SIXTESTS is now the Windows version. Switch to the DOS version?</translation>
    </message>
    <message>
        <source> *** Excel　保存ファイル上書きの警告、又はExcel実行エラー。***</source>
        <translation> *** Excel: warning about overwriting the saved file, or an Excel error. ***</translation>
    </message>
    <message>
        <source>既にあるファイルを置き換えなかったため、保存していません。</source>
        <translation>The existing file was not replaced, so nothing was saved.</translation>
    </message>
    <message>
        <source>ディスクが一杯です。</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>書き込む権限がありません。</source>
        <translation>No permission to write.</translation>
    </message>
    <message>
        <source>読み取り専用の場所です。</source>
        <translation>The place is read-only.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます。</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>フォルダがありません。</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>同じ名前のフォルダがあります。</source>
        <translation>A folder of the same name exists.</translation>
    </message>
    <message>
        <source>書き込めませんでした。</source>
        <translation>Could not write.</translation>
    </message>
    <message>
        <source>の「</source>
        <translation>: "</translation>
    </message>
    <message>
        <source>ブレーキ指定　（最後にブレーキがかかる）マイコンリセット後に有効 </source>
        <translation>Brake (applied at the end) after a controller reset </translation>
    </message>
    <message>
        <source>設定する値は０．０２ｍｓ単位のパルス幅で、値を大きくすると回転速度が下がります。</source>
        <translation>Values are pulse widths in 0.02 ms; a larger value turns the motor slower.</translation>
    </message>
    <message>
        <source>（注）　表示されている値は、マイコンの値を読み出したものではありません。設定した値は、</source>
        <translation>(Note) The values shown are not read back from the controller. The values set </translation>
    </message>
    <message>
        <source>パソコン側に保存されます。</source>
        <translation>are kept on the computer.</translation>
    </message>
    <message>
        <source>速度の制御がXY独立して出来ない場合は、Ｙモーターの速度にゼロを指定して下さい。</source>
        <translation>If the speeds of X and Y cannot be controlled separately, give zero for the Y motor.</translation>
    </message>
    <message>
        <source>通常は、最高速度をゼロに設定して下さい。</source>
        <translation>Normally set the maximum speed to zero.</translation>
    </message>
    <message>
        <source>ゼロの場合コマンドは送信されません。</source>
        <translation>With zero no command is sent.</translation>
    </message>
    <message>
        <source>加速制御をしない場合は、最低速度のみが有効です。</source>
        <translation>Without acceleration control only the minimum speed counts.</translation>
    </message>
    <message>
        <source>ここで設定した場合、加速データは、無効になります。</source>
        <translation>Speeds set here turn the acceleration data off.</translation>
    </message>
    <message>
        <source>マイコンソフトで旧いものはＷ（リセット）コマンドに反応せず、タイムアウトエラーになります。</source>
        <translation>Old controller software ignores the W (reset) command and times out.</translation>
    </message>
    <message>
        <source>ブレーキ機能の変更は、リセット後有効になります。</source>
        <translation>A change of the brake takes effect after a reset.</translation>
    </message>
    <message>
        <source> 速度は２５５以下にして下さい。</source>
        <translation> The speed must be 255 or less.</translation>
    </message>
    <message>
        <source>Ｙモーター加速データ  (0.02ｍｓ単位のパルス幅）　　 ( 3桁固定、最後はスラッシュ 例）　</source>
        <translation>Y motor acceleration data (pulse width in 0.02 ms)   (3 digits each, a slash after each, e.g. </translation>
    </message>
    <message>
        <source>100/090/080/060/  )    　</source>
        <translation>100/090/080/060/ )</translation>
    </message>
    <message>
        <source>マイコンソフトは、Ver 2.0 以降が必要です。</source>
        <translation>Controller software Ver 2.0 or later is needed.</translation>
    </message>
    <message>
        <source>速度はＸ、Ｙともに降順に255以下15までになるように指定します。</source>
        <translation>Give the speeds of X and Y in decreasing order, from 255 down to 15.</translation>
    </message>
    <message>
        <source>データ数は、最大１６。 加速データは、４バイト空白で以降が無効になります。</source>
        <translation>Up to 16 values. Four blanks end the acceleration data.</translation>
    </message>
    <message>
        <source>移動時のパルス数が加速データ数の２倍以上の場合、加速・減速を行い、それ以外の場合は、</source>
        <translation>When a move has at least twice as many pulses as there are values, the motor speeds up and slows down; otherwise </translation>
    </message>
    <message>
        <source>最低速度（先頭の速度）で回転します。</source>
        <translation>it turns at the minimum speed (the first value).</translation>
    </message>
    <message>
        <source>変更後は、マイコンを一旦リセットしてください。 （ マイコンソフト　Ver2.1以降は、</source>
        <translation>After a change, reset the controller. (Controller software Ver 2.1 or later </translation>
    </message>
    <message>
        <source>リセットコマンド使用可能）</source>
        <translation>accepts the reset command.)</translation>
    </message>
    <message>
        <source> テーブルのデータ数は、最低２個必要｡</source>
        <translation> The table needs at least 2 values.</translation>
    </message>
    <message>
        <source>速度は、２５５から１５までの値｡</source>
        <translation>Speeds are values from 255 down to 15.</translation>
    </message>
    <message>
        <source>データは、降順でなければなりません｡</source>
        <translation>The values must be in decreasing order.</translation>
    </message>
    <message>
        <source>Ｘモ－ターの速度は２５５から１５までに(オフセット値不正)｡</source>
        <translation>The X motor speed must stay between 255 and 15 (bad offset).</translation>
    </message>
    <message>
        <source>データ数＝ </source>
        <translation>Values = </translation>
    </message>
    <message>
        <source> Ｙ　：　</source>
        <translation> Y : </translation>
    </message>
    <message>
        <source>Ｘオフセット＝</source>
        <translation>X offset = </translation>
    </message>
    <message>
        <source> Ｘ　：　</source>
        <translation> X : </translation>
    </message>
    <message>
        <source>マイコンソフトＶｅｒ２．２　以降</source>
        <translation>Controller software Ver 2.2 or later</translation>
    </message>
    <message>
        <source>Xモーターを１相に　：　C１４A１Ｅ</source>
        <translation>X motor 1-phase : C14A1E</translation>
    </message>
    <message>
        <source>Xモーターを２相に　：　Ｃ１４Ａ２Ｅ</source>
        <translation>X motor 2-phase : C14A2E</translation>
    </message>
    <message>
        <source>Xモーターを１－２相に　：　Ｃ１４Ａ３Ｅ</source>
        <translation>X motor 1-2-phase : C14A3E</translation>
    </message>
    <message>
        <source>Ｙモーターを１相に　：　C１５A１Ｅ</source>
        <translation>Y motor 1-phase : C15A1E</translation>
    </message>
    <message>
        <source>Ｙモーターを２相に　：　Ｃ１５Ａ２Ｅ</source>
        <translation>Y motor 2-phase : C15A2E</translation>
    </message>
    <message>
        <source>Ｙモーターを１－２相に　：　Ｃ１５Ａ３Ｅ</source>
        <translation>Y motor 1-2-phase : C15A3E</translation>
    </message>
    <message>
        <source>他は上記と同様</source>
        <translation>Others as above</translation>
    </message>
    <message>
        <source>（注）　メンテナンス用す。</source>
        <translation>(Note) For maintenance.</translation>
    </message>
    <message>
        <source>測定時は使用しないで下さい。</source>
        <translation>Do not use while measuring.</translation>
    </message>
    <message>
        <source>設定を誤ると制御回路が破壊される場合があります。</source>
        <translation>A wrong setting can destroy the drive circuit.</translation>
    </message>
    <message>
        <source>変更後は、マイコン一旦をリセットして下さい。</source>
        <translation>After a change, reset the controller.</translation>
    </message>
    <message>
        <source>（Ｗコマンドでリセットできます。）</source>
        <translation>(The W command resets it.)</translation>
    </message>
    <message>
        <source>マイコンソフトＶｅｒ２．１以前</source>
        <translation>Controller software Ver 2.1 or earlier</translation>
    </message>
    <message>
        <source>Xモーターを１相に　：　CA１Ｅ</source>
        <translation>X motor 1-phase : CA1E</translation>
    </message>
    <message>
        <source>Xモーターを２相に　：　ＣＡ２Ｅ</source>
        <translation>X motor 2-phase : CA2E</translation>
    </message>
    <message>
        <source>Xモーターを１－２相に　：　ＣＡ３Ｅ</source>
        <translation>X motor 1-2-phase : CA3E</translation>
    </message>
    <message>
        <source>Ｘモーターをバイポーラに ： Ｃ２Ａ１Ｅ</source>
        <translation>X motor bipolar : C2A1E</translation>
    </message>
    <message>
        <source>Ｘモーターをユニポーラに ： Ｃ２Ａ２Ｅ</source>
        <translation>X motor unipolar : C2A2E</translation>
    </message>
    <message>
        <source>Ｙモーターを１相に　：　C１A１Ｅ</source>
        <translation>Y motor 1-phase : C1A1E</translation>
    </message>
    <message>
        <source>Ｙモーターを２相に　：　Ｃ１Ａ２Ｅ</source>
        <translation>Y motor 2-phase : C1A2E</translation>
    </message>
    <message>
        <source>Ｙモーターを１－２相に　：　Ｃ１Ａ３Ｅ</source>
        <translation>Y motor 1-2-phase : C1A3E</translation>
    </message>
    <message>
        <source>Ｙモーターをバイポーラに ： Ｃ３Ａ１Ｅ</source>
        <translation>Y motor bipolar : C3A1E</translation>
    </message>
    <message>
        <source>Ｙモーターをユニポーラに ： Ｃ３Ａ２Ｅ</source>
        <translation>Y motor unipolar : C3A2E</translation>
    </message>
    <message>
        <source>」は使えません。</source>
        <translation>" cannot be used.</translation>
    </message>
    <message>
        <source>−32768 から 32767 までの整数を入力して下さい。</source>
        <translation>Enter a whole number from -32768 to 32767.</translation>
    </message>
    <message>
        <source>設定は変更されていません。</source>
        <translation>The settings were not changed.</translation>
    </message>
    <message>
        <source>COMﾎﾟｰﾄのｵｰﾌﾟﾝが完了していません。</source>
        <translation>The COM port has not been opened.</translation>
    </message>
    <message>
        <source>COMx の指定形式が正しくありません。</source>
        <translation>COMx is not written correctly.</translation>
    </message>
    <message>
        <source>が使えません</source>
        <translation> cannot be used</translation>
    </message>
    <message>
        <source>（通信速度 %1 bps に設定できません）</source>
        <translation> (cannot set the speed to %1 bps)</translation>
    </message>
    <message>
        <source> 受信ダイムアウト発生</source>
        <translation> No reply (time-out)</translation>
    </message>
    <message>
        <source> ＸＹステージエラー ： </source>
        <translation> XY stage error: </translation>
    </message>
    <message>
        <source> ＸＹステージエラー ： 「%1」の応答「%2」がエコーではありません。</source>
        <translation> XY stage error: the reply "%2" to "%1" is not its echo. </translation>
    </message>
    <message>
        <source>マイコンが接続されているか、通信速度を確認して下さい。</source>
        <translation>Check that the controller is connected and the speed is right.</translation>
    </message>
    <message>
        <source>COMﾎﾟｰﾄはすでにｵｰﾌﾟﾝ操作されています。</source>
        <translation>The COM port has already been opened.</translation>
    </message>
    <message>
        <source>ｵｰﾌﾟﾝ:済</source>
        <translation>Open: yes</translation>
    </message>
    <message>
        <source>ｵｰﾌﾟﾝ:未</source>
        <translation>Open: no</translation>
    </message>
    <message>
        <source>ハンドル番号 </source>
        <translation>Handle No. </translation>
    </message>
    <message>
        <source>送信チェック </source>
        <translation>Send check </translation>
    </message>
    <message>
        <source>送信数       </source>
        <translation>Sent         </translation>
    </message>
    <message>
        <source>受信チェック </source>
        <translation>Receive check </translation>
    </message>
    <message>
        <source>受信数       </source>
        <translation>Received     </translation>
    </message>
    <message>
        <source>送受信の情報</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>半角文字以外はコマンドに使えません。</source>
        <translation>Commands can hold only single-byte characters.</translation>
    </message>
    <message>
        <source>制御文字（改行、タブなど）はコマンドに使えません。</source>
        <translation>Commands cannot hold control characters (line breaks, tabs ...).</translation>
    </message>
    <message>
        <source>コマンドは%1文字以内にして下さい（入力は%2文字）。マイコンは１文字ずつ応答します。</source>
        <translation>Keep the command to %1 characters (%2 typed). The controller answers each character.</translation>
    </message>
    <message>
        <source>（見つかりません）</source>
        <translation>(not found)</translation>
    </message>
    <message>
        <source>」には装置を割り当てられません。</source>
        <translation>" cannot be given a device. </translation>
    </message>
    <message>
        <source>COMポートを COM1 ～ COM9 にして下さい。</source>
        <translation>Name the COM port COM1 to COM9.</translation>
    </message>
    <message>
        <source> を開く権限がありません。</source>
        <translation> may not be opened (no permission).</translation>
    </message>
    <message>
        <source>この装置はどのグループにも読み書きが許されていません（権限 </source>
        <translation>No group may read and write this device (mode </translation>
    </message>
    <message>
        <source>）。udev の規則で許可して下さい：</source>
        <translation>). Allow it with a udev rule: </translation>
    </message>
    <message>
        <source>/etc/udev/rules.d/99-lyrnex.rules に </source>
        <translation>write in /etc/udev/rules.d/99-lyrnex.rules </translation>
    </message>
    <message>
        <source> と書き、sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger を実行し、</source>
        <translation>, run sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger, </translation>
    </message>
    <message>
        <source>グループ「dialout」に加わって（sudo usermod -aG dialout </source>
        <translation>join the group "dialout" (sudo usermod -aG dialout </translation>
    </message>
    <message>
        <source>）ログインし直して下さい。</source>
        <translation>) and log in again.</translation>
    </message>
    <message>
        <source>グループ「</source>
        <translation>Join the group "</translation>
    </message>
    <message>
        <source>」に加わり（sudo usermod -aG </source>
        <translation>" (sudo usermod -aG </translation>
    </message>
    <message>
        <source>）、ログインし直して下さい。</source>
        <translation>) and log in again.</translation>
    </message>
    <message>
        <source>１０以上は１０単位（１０，２０，３０・・・）で指定する。                  </source>
        <translation>From 10 up, in tens (10, 20, 30 ...).  </translation>
    </message>
    <message>
        <source>移動量は、レベル１＞レベル２＞レベル３ になるように指定する</source>
        <translation>Give the steps so that level 1 &gt; level 2 &gt; level 3</translation>
    </message>
    <message>
        <source>輝度測定までのサンプリング数</source>
        <translation>Samples per reading</translation>
    </message>
    <message>
        <source>片側の読み数</source>
        <translation>Readings per side</translation>
    </message>
    <message>
        <source>読みの間隔</source>
        <translation>Reading pitch</translation>
    </message>
    <message>
        <source>組数</source>
        <translation>Sets</translation>
    </message>
    <message>
        <source>移動後の静定時間</source>
        <translation>Settle time after a move</translation>
    </message>
    <message>
        <source>全径スキャンのステップ</source>
        <translation>Full-diameter scan step</translation>
    </message>
    <message>
        <source>測定の回数</source>
        <translation>Number of sets</translation>
    </message>
    <message>
        <source> レベル1 &gt; レベル2 &gt; レベル3 となっていない。</source>
        <translation> Level 1 &gt; level 2 &gt; level 3 does not hold.</translation>
    </message>
    <message>
        <source> レベル1、レベル2、レベル3 の値不適。</source>
        <translation> Level 1, level 2 or level 3 is not valid.</translation>
    </message>
    <message>
        <source> X移動量の値が不適。</source>
        <translation> The X step is not valid.</translation>
    </message>
    <message>
        <source>サウンドファイル格納のフォルダ名が長すぎます。</source>
        <translation>The name of the sound folder is too long.</translation>
    </message>
    <message>
        <source>整数として読めない欄があります（前の値のままです）：</source>
        <translation>Some boxes cannot be read as whole numbers (their values stay): </translation>
    </message>
    <message>
        <source> 精密ヌルの設定値が不適（片側の読み数２～１０、間隔１～１００、組数１～９）。</source>
        <translation> The precise null settings are not valid (readings per side 2 to 10, pitch 1 to 100, sets 1 to 9).</translation>
    </message>
    <message>
        <source> 移動後の静定時間の値が不適（０～１００００ ms）。</source>
        <translation> The settle time is not valid (0 to 10000 ms).</translation>
    </message>
    <message>
        <source> 測定の回数の値が不適（１～９）。</source>
        <translation> The number of sets is not valid (1 to 9).</translation>
    </message>
    <message>
        <source>時限スタート（秒）は０～３２の整数で指定してください。</source>
        <translation>Give the delayed start (s) as a whole number from 0 to 32.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>AUTOLOG.TXT を作成できません。ログなしで測定を続けます。</source>
        <translation>AUTOLOG.TXT cannot be created. Measuring goes on without a log.</translation>
    </message>
    <message>
        <source>AUTOLOG.TXT に書き込めません。ログなしで測定を続けます。</source>
        <translation>AUTOLOG.TXT cannot be written. Measuring goes on without a log.</translation>
    </message>
    <message>
        <source>記録No.%1 のファイルがあるため、記録No.%2 で測定します。</source>
        <translation>A file of record No.%1 exists, so the measurement uses record No.%2.</translation>
    </message>
    <message>
        <source>測定したゾーン %1</source>
        <translation>Zones measured %1</translation>
    </message>
    <message>
        <source>（最内ゾーンまで）</source>
        <translation> (to the innermost zone)</translation>
    </message>
    <message>
        <source>　%1 組</source>
        <translation> %1 sets</translation>
    </message>
    <message>
        <source>　ヌル未検出 %1（ゾーン %2）</source>
        <translation> No null found %1 (zone %2)</translation>
    </message>
    <message>
        <source>通信エラーのため自動測定を中止しました。</source>
        <translation>The automatic measurement stopped because of a link error.</translation>
    </message>
    <message>
        <source>自動測定を中止しました。</source>
        <translation>The automatic measurement stopped.</translation>
    </message>
    <message>
        <source>beep.exe を起動できません。ブザーなしで測定を続けます。</source>
        <translation>beep.exe cannot be started. Measuring goes on without the buzzer.</translation>
    </message>
    <message>
        <source>ゾーン </source>
        <translation>Zone </translation>
    </message>
    <message>
        <source>（半径 </source>
        <translation> (radius </translation>
    </message>
    <message>
        <source> ピクセル）　ステップ </source>
        <translation> pixels)  step </translation>
    </message>
    <message>
        <source>　組 %1 / %2</source>
        <translation>  set %1 / %2</translation>
    </message>
    <message>
        <source>開始サウンドテスト　成功</source>
        <translation>Test start sound: played</translation>
    </message>
    <message>
        <source>開始サウンドテスト　失敗</source>
        <translation>Test start sound: failed</translation>
    </message>
    <message>
        <source>終了サウンドテスト　成功</source>
        <translation>Test end sound: played</translation>
    </message>
    <message>
        <source>終了サウンドテスト　失敗</source>
        <translation>Test end sound: failed</translation>
    </message>
    <message>
        <source> ＸＹステージのＸ範囲外</source>
        <translation> Outside the X range of the XY stage</translation>
    </message>
    <message>
        <source> ＸＹステージのＹ範囲外</source>
        <translation> Outside the Y range of the XY stage</translation>
    </message>
    <message>
        <source>カメラから新しい画像が届きません</source>
        <translation>No new image comes from the camera</translation>
    </message>
    <message>
        <source>%1 組の読み %2　</source>
        <translation>%1 sets of readings %2 </translation>
    </message>
    <message>
        <source>ドリフト %1 µm/分（除去済み）</source>
        <translation>drift %1 µm/min (removed)</translation>
    </message>
    <message>
        <source>ドリフト 求められず</source>
        <translation>drift not found</translation>
    </message>
    <message>
        <source>　読みの標準偏差 %1 mm</source>
        <translation>  reading standard deviation %1 mm</translation>
    </message>
    <message>
        <source>ゾーン %1 組 %2%3 %4 mm</source>
        <translation>Zone %1 set %2%3 %4 mm</translation>
    </message>
    <message>
        <source>（参照）</source>
        <translation> (reference)</translation>
    </message>
    <message>
        <source>　除外 %1：%2</source>
        <translation>  left out %1: %2</translation>
    </message>
    <message>
        <source>LIST ファイルにも Excel ファイルにも保存していない記録が %1 件あります。</source>
        <translation>%1 records are saved neither in a LIST file nor in an Excel file.</translation>
    </message>
    <message>
        <source>記録をクリアしてもいいですか？</source>
        <translation>Clear the records?</translation>
    </message>
    <message>
        <source>保存せずに終了してもいいですか？</source>
        <translation>Quit without saving?</translation>
    </message>
    <message>
        <source> 記録数オーバー（１６０個）</source>
        <translation> Too many records (160)</translation>
    </message>
    <message>
        <source>全径スキャン　ステップ %1 / %2（ナイフ Y %3 mm）</source>
        <translation>Full-diameter scan  step %1 / %2 (knife Y %3 mm)</translation>
    </message>
    <message>
        <source>通信エラーのため全径スキャンを中止しました。</source>
        <translation>The full-diameter scan stopped because of a link error.</translation>
    </message>
    <message>
        <source>全径スキャンを中止しました。</source>
        <translation>The full-diameter scan stopped.</translation>
    </message>
    <message>
        <source>全径スキャン　半径 %1 本</source>
        <translation>Full-diameter scan  %1 radii</translation>
    </message>
    <message>
        <source>　交差なし %1（%2 mm）</source>
        <translation>  no crossing %1 (%2 mm)</translation>
    </message>
    <message>
        <source>全径スキャンのファイルを保存できません: </source>
        <translation>The full-diameter scan file cannot be saved: </translation>
    </message>
    <message>
        <source> 全径スキャンのステップが不適（１～１００）。</source>
        <translation> The full-diameter scan step is not valid (1 to 100).</translation>
    </message>
    <message>
        <source> 鏡の回転の値が不適（-360～360 度）。</source>
        <translation> The mirror rotation is not valid (-360 to 360 degrees).</translation>
    </message>
    <message>
        <source> 有効口径・焦点距離・パラボラ係数を確かめてください。</source>
        <translation> Check the clear aperture, the focal length and the conic constant.</translation>
    </message>
    <message>
        <source> 有効口径は10～2000 mm、口径比（焦点距離／口径）は1～50の範囲にしてください。</source>
        <translation> The clear aperture must be 10 to 2000 mm and the focal ratio (focal length / aperture) 1 to 50.</translation>
    </message>
    <message>
        <source> 波長は正の数(nm)で入力してください。</source>
        <translation> Enter the wavelength as a positive number (nm).</translation>
    </message>
    <message>
        <source> 中央遮蔽の直径は0以上、有効口径の90%未満にしてください。</source>
        <translation> The central obstruction must be 0 or more and less than 90% of the clear aperture.</translation>
    </message>
    <message>
        <source> 記録に数でない値があります。</source>
        <translation> A record holds a value that is not a number.</translation>
    </message>
    <message>
        <source> 面精度の計算には２ゾーン以上の記録が必要です。</source>
        <translation> The surface figure needs records of at least 2 zones.</translation>
    </message>
    <message>
        <source> ゾーン半径の順序が正しくありません。</source>
        <translation> The zone radii are not in order.</translation>
    </message>
    <message>
        <source> ゾーン半径 %1 mm が鏡の外（有効半径 %2 mm）にあります。</source>
        <translation> The zone radius %1 mm lies outside the mirror (clear radius %2 mm).</translation>
    </message>
    <message>
        <source> パラボラ係数の目標曲面が鏡の縁まで届きません。</source>
        <translation> The target surface of the conic constant does not reach the mirror's edge.</translation>
    </message>
    <message>
        <source> 半径 %1 mm のゾーンの法線が鏡面の手前で光軸と交わりません。</source>
        <translation> The normal of the zone at radius %1 mm does not cross the axis before the mirror. </translation>
    </message>
    <message>
        <source>記録を確かめてください。</source>
        <translation>Check the records.</translation>
    </message>
    <message>
        <source>%1 個の記録を %2 ゾーンに平均（半径の差 %3 mm 未満は同じゾーン）</source>
        <translation>%1 records averaged into %2 zones (radii closer than %3 mm are one zone)</translation>
    </message>
    <message>
        <source> 面精度のファイルを書き込めませんでした。データ格納のフォルダを確かめてください。</source>
        <translation> The surface figure file could not be written. Check the data folder.</translation>
    </message>
    <message>
        <source> 面精度の計算結果がありません。</source>
        <translation> There is no surface figure computed.</translation>
    </message>
    <message>
        <source>波面誤差 P-V : %1 nm  (%2 λ, %3)  最小RMSの焦点で</source>
        <translation>Wavefront error P-V : %1 nm  (%2 λ, %3)  at the focus of least RMS</translation>
    </message>
    <message>
        <source>波面誤差 RMS : %1 nm  (%2 λ)</source>
        <translation>Wavefront error RMS : %1 nm  (%2 λ)</translation>
    </message>
    <message>
        <source>面誤差 P-V : %1 nm  (%2)  高い面 +%3 nm (r=%4 mm)  低い面 %5 nm (r=%6 mm)</source>
        <translation>Surface error P-V : %1 nm  (%2)  high +%3 nm (r=%4 mm)  low %5 nm (r=%6 mm)</translation>
    </message>
    <message>
        <source>面誤差 RMS : %1 nm</source>
        <translation>Surface error RMS : %1 nm</translation>
    </message>
    <message>
        <source>測定範囲 %1～%2 mm : 波面 P-V %3 nm  RMS %4 nm</source>
        <translation>Measured range %1 to %2 mm : wavefront P-V %3 nm  RMS %4 nm</translation>
    </message>
    <message>
        <source>注意: 最も外のゾーンが半径の90%より内側です。%1 mm より外は外挿です。</source>
        <translation>Note: the outermost zone lies inside 90% of the radius. Beyond %1 mm is extrapolated.</translation>
    </message>
    <message>
        <source>ストレール比 : %1 (瞳積分・最良焦点)   %2 (マレシャル近似)</source>
        <translation>Strehl ratio : %1 (pupil integral, best focus)   %2 (Maréchal approximation)</translation>
    </message>
    <message>
        <source>最適円錐定数 K : %1   (目標 K : %2)</source>
        <translation>Best-fit conic K : %1   (target K : %2)</translation>
    </message>
    <message>
        <source>最適曲率半径 : %1 mm   最良焦点のナイフ位置 Y : 最外ゾーンから %2 mm</source>
        <translation>Best-fit radius of curvature : %1 mm   knife Y at best focus : %2 mm from the outermost zone</translation>
    </message>
    <message>
        <source>高い帯: </source>
        <translation>High zones: </translation>
    </message>
    <message>
        <source>ゾーン数 : %1   有効口径 : %2 mm   焦点距離 : %3 mm</source>
        <translation>Zones : %1   clear aperture : %2 mm   focal length : %3 mm</translation>
    </message>
    <message>
        <source>   中央遮蔽 : %1 mm</source>
        <translation>   central obstruction : %1 mm</translation>
    </message>
    <message>
        <source>ｿﾞｰﾝ 半径(mm)  偏差(mm)  許容(mm)</source>
        <translation>Zone radius(mm)  dev.(mm)  tol.(mm)</translation>
    </message>
    <message>
        <source>許容: 1/4波長(クーデ/ミリエ・ラクロア)</source>
        <translation>Tolerance: 1/4 wave (Couder/Millies-Lacroix)</translation>
    </message>
    <message>
        <source>半径 (mm)</source>
        <translation>Radius (mm)</translation>
    </message>
    <message>
        <source>波面誤差 (nm)  ±λ/8  斜線: 外挿</source>
        <translation>Wavefront error (nm)  ±λ/8  hatched: extrapolated</translation>
    </message>
    <message>
        <source>青い帯: 95%区間</source>
        <translation>Blue band: 95% interval</translation>
    </message>
    <message>
        <source>ミリエ・ラクロア: 各ゾーンの偏差 (mm) と許容帯</source>
        <translation>Millies-Lacroix: each zone's deviation (mm) and the tolerance band</translation>
    </message>
    <message>
        <source> 面精度を計算できません。
</source>
        <translation> The surface figure cannot be computed.
</translation>
    </message>
    <message>
        <source> %1 は既にあります。上書きしますか。</source>
        <translation> %1 already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>出力を取りやめました。</source>
        <translation>Output cancelled.</translation>
    </message>
    <message>
        <source>出力: </source>
        <translation>Output: </translation>
    </message>
    <message>
        <source>記録 </source>
        <translation>Record </translation>
    </message>
    <message>
        <source>スキャン: 半径 %1 本 (回転 %2 度)</source>
        <translation>Scan: %1 radii (rotation %2 degrees)</translation>
    </message>
    <message>
        <source>交差しなかった半径 (mm): </source>
        <translation>Radii without a crossing (mm): </translation>
    </message>
    <message>
        <source>非点収差 (波面 P-V) : %1 nm  (%2 λ)  ±%3 nm</source>
        <translation>Astigmatism (wavefront P-V) : %1 nm  (%2 λ)  ±%3 nm</translation>
    </message>
    <message>
        <source>高い軸 : 鏡の %1 度</source>
        <translation>High axis : at %1 degrees on the mirror</translation>
    </message>
    <message>
        <source>2方向(90度違い)の成分のみ。軸は45度回した測定で決まります</source>
        <translation>Only the components along 2 directions (90 degrees apart). The axis comes from a measurement turned by 45 degrees</translation>
    </message>
    <message>
        <source>ストレール比 0.8 以上</source>
        <translation>Strehl ratio 0.8 or more</translation>
    </message>
    <message>
        <source>ミリエ・ラクロアの許容</source>
        <translation>Millies-Lacroix tolerance</translation>
    </message>
    <message>
        <source>～</source>
        <translation> to </translation>
    </message>
    <message>
        <source>不確かさ: 区間なし（読みを動かした再計算ができません）</source>
        <translation>Uncertainty: no interval (the readings cannot be varied to compute again)</translation>
    </message>
    <message>
        <source>不確かさ: 区間なし（各ゾーン 1 回の読みで、読みのばらつきの推定もありません）</source>
        <translation>Uncertainty: no interval (one reading per zone, and no estimate of the readings' scatter)</translation>
    </message>
    <message>
        <source>不確かさ: 繰り返しの読み（1 ゾーン最大 %1 回）から。1 回の読みの標準偏差 %2 mm（自由度 %3）、%4 回の試行による 95 % 区間</source>
        <translation>Uncertainty: from repeated readings (up to %1 per zone). Standard deviation of one reading %2 mm (%3 degrees of freedom), 95 % interval from %4 trials</translation>
    </message>
    <message>
        <source>不確かさ: 1 セットの探索の最後の読みから推定したゾーンごとの偏差による 95 % 区間（%1 回の試行）</source>
        <translation>Uncertainty: 95 % interval from each zone's deviation estimated from the last readings of one set's search (%1 trials)</translation>
    </message>
    <message>
        <source>ドリフト %1 µm/分 を除去</source>
        <translation>drift %1 µm/min removed</translation>
    </message>
    <message>
        <source>除外した読み: </source>
        <translation>Readings left out: </translation>
    </message>
    <message>
        <source> を満たす確率: 区間なし</source>
        <translation> : chance of meeting it: no interval</translation>
    </message>
    <message>
        <source> を満たす確率 </source>
        <translation> : chance of meeting it </translation>
    </message>
    <message>
        <source>シミュレータの鏡が使われていません。</source>
        <translation>The simulator's mirror is not in use.</translation>
    </message>
    <message>
        <source>シミュレータの鏡を回しました: 回転 %1 度</source>
        <translation>The simulator's mirror was turned: rotation %1 degrees</translation>
    </message>
    <message>
        <source>LYRNEX.ini の [SIMULATOR] %1=%2 は使えません（%3）。既定値 %4 を使います。</source>
        <translation>[SIMULATOR] %1=%2 in LYRNEX.ini cannot be used (%3). The default %4 is used.</translation>
    </message>
    <message>
        <source>10～2000 mm</source>
        <translation>10 to 2000 mm</translation>
    </message>
    <message>
        <source>50～50000 mm</source>
        <translation>50 to 50000 mm</translation>
    </message>
    <message>
        <source>-10～10</source>
        <translation>-10 to 10</translation>
    </message>
    <message>
        <source>半径:誤差 の組を半径の小さい順に、半径 0～1000 mm、誤差 ±1 mm 以内</source>
        <translation>radius:error pairs in increasing radius, radius 0 to 1000 mm, error within ±1 mm</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>0～10000 nm</source>
        <translation>0 to 10000 nm</translation>
    </message>
    <message>
        <source>-360～360 度</source>
        <translation>-360 to 360 degrees</translation>
    </message>
    <message>
        <source>0.001～5 mm</source>
        <translation>0.001 to 5 mm</translation>
    </message>
    <message>
        <source>0～255</source>
        <translation>0 to 255</translation>
    </message>
    <message>
        <source>-50～50 %</source>
        <translation>-50 to 50 %</translation>
    </message>
    <message>
        <source>整数 0～255</source>
        <translation>whole number 0 to 255</translation>
    </message>
    <message>
        <source>整数 ピクセル</source>
        <translation>whole number of pixels</translation>
    </message>
    <message>
        <source>整数 1～1000 ピクセル</source>
        <translation>whole number 1 to 1000 pixels</translation>
    </message>
    <message>
        <source>0以上の整数</source>
        <translation>whole number 0 or more</translation>
    </message>
    <message>
        <source>emulator か program</source>
        <translation>emulator or program</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>file name</translation>
    </message>
    <message>
        <source>-100～100 mm</source>
        <translation>-100 to 100 mm</translation>
    </message>
    <message>
        <source>0～1000 フレーム/秒（0 は毎回新しい画像）</source>
        <translation>0 to 1000 frames/s (0: a new image every time)</translation>
    </message>
    <message>
        <source>整数 0～10 フレーム</source>
        <translation>whole number 0 to 10 frames</translation>
    </message>
    <message>
        <source>0～1000 µm</source>
        <translation>0 to 1000 µm</translation>
    </message>
    <message>
        <source>0～10000 ms</source>
        <translation>0 to 10000 ms</translation>
    </message>
    <message>
        <source>-1000～1000 µm/分</source>
        <translation>-1000 to 1000 µm/min</translation>
    </message>
    <message>
        <source>前の値 </source>
        <translation>Previous value </translation>
    </message>
    <message>
        <source> のままです。</source>
        <translation> is kept.</translation>
    </message>
    <message>
        <source>左右（Ｘ）のステップ／回転</source>
        <translation>steps/turn of left-right (X)</translation>
    </message>
    <message>
        <source>左右（Ｘ）のギア比</source>
        <translation>gear ratio of left-right (X)</translation>
    </message>
    <message>
        <source>前後（Ｙ）のステップ／回転</source>
        <translation>steps/turn of back-forth (Y)</translation>
    </message>
    <message>
        <source>前後（Ｙ）のギア比</source>
        <translation>gear ratio of back-forth (Y)</translation>
    </message>
    <message>
        <source>通信速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>次の起動から有効です</source>
        <translation>Takes effect at the next start</translation>
    </message>
    <message>
        <source>」は使えません。前の値 </source>
        <translation>" cannot be used. Previous value </translation>
    </message>
    <message>
        <source>Ｘもどし量</source>
        <translation>X take-up</translation>
    </message>
    <message>
        <source>Ｙもどし量</source>
        <translation>Y take-up</translation>
    </message>
    <message>
        <source>のネジピッチ PT</source>
        <translation> screw pitch PT</translation>
    </message>
    <message>
        <source> は使えません。M3 とします。</source>
        <translation> cannot be used. M3 is taken.</translation>
    </message>
    <message>
        <source>のステップ／回転 STEP</source>
        <translation> steps/turn STEP</translation>
    </message>
    <message>
        <source> は使えません。800 とします。</source>
        <translation> cannot be used. 800 is taken.</translation>
    </message>
    <message>
        <source>のギア比 GIA</source>
        <translation> gear ratio GIA</translation>
    </message>
    <message>
        <source> は使えません。1 とします。</source>
        <translation> cannot be used. 1 is taken.</translation>
    </message>
    <message>
        <source>モーター設定を確認してください。</source>
        <translation>Check the motor settings.</translation>
    </message>
    <message>
        <source>移動量が多すぎます。</source>
        <translation>The move is too large.</translation>
    </message>
    <message>
        <source> 回転方向、移動量が不可</source>
        <translation> Direction or amount not valid</translation>
    </message>
    <message>
        <source> 実行回数が不可</source>
        <translation> Repeats not valid</translation>
    </message>
    <message>
        <source> コマンド間隔が不可</source>
        <translation> Interval not valid</translation>
    </message>
    <message>
        <source>」</source>
        <translation>"</translation>
    </message>
    <message>
        <source>に数値を入力して下さい。</source>
        <translation>: enter a number.</translation>
    </message>
    <message>
        <source>は1から170までの整数を入力して下さい。</source>
        <translation>: enter a whole number from 1 to 170.</translation>
    </message>
    <message>
        <source>は2147483647以下の数値を入力して下さい。</source>
        <translation>: enter a number of 2147483647 or less.</translation>
    </message>
    <message>
        <source>pix半径: </source>
        <translation>pix radius: </translation>
    </message>
    <message>
        <source>最大ゾーン数: </source>
        <translation>Max. zones: </translation>
    </message>
    <message>
        <source>pix位置：</source>
        <translation>pix position: </translation>
    </message>
    <message>
        <source>は正の数値を入力して下さい。</source>
        <translation>: enter a positive number.</translation>
    </message>
    <message>
        <source>は0以上の整数を入力して下さい。</source>
        <translation>: enter a whole number, 0 or more.</translation>
    </message>
    <message>
        <source> 自動測定の測定ゾーン数が最大数を超えています。</source>
        <translation> The number of zones for the automatic measurement is more than the maximum.</translation>
    </message>
    <message>
        <source>数値(0.0～1.0）を入力して下さい。</source>
        <translation>Enter a number (0.0 to 1.0).</translation>
    </message>
    <message>
        <source>モアモア対策のパラメータの値は0.0から1.0まで</source>
        <translation>The anti-moiré parameter goes from 0.0 to 1.0</translation>
    </message>
    <message>
        <source>輝度傾（左側）: </source>
        <translation>Lum. slope (left): </translation>
    </message>
    <message>
        <source>最大輝度差:</source>
        <translation>Max. lum. diff.:</translation>
    </message>
    <message>
        <source>中心輝度差:</source>
        <translation>Centre lum. diff.:</translation>
    </message>
    <message>
        <source>  中=</source>
        <translation>  C=</translation>
    </message>
    <message>
        <source>  左= </source>
        <translation>  L= </translation>
    </message>
    <message>
        <source>   右= </source>
        <translation>   R= </translation>
    </message>
    <message>
        <source>   差=</source>
        <translation>   D=</translation>
    </message>
    <message>
        <source>設定</source>
        <comment>menu</comment>
        <translation>Settings</translation>
    </message>
    <message>
        <source>終了</source>
        <comment>menu</comment>
        <translation>Quit</translation>
    </message>
    <message>
        <source>全径スキャン　半径 %1 本　交差なし %2（%3 mm）</source>
        <translation>Full-diameter scan  %1 radii  no crossing %2 (%3 mm)</translation>
    </message>
    <message>
        <source>輝度測定回数%1回</source>
        <translation>Readings: %1</translation>
    </message>
    <message>
        <source>     ----- NGNGNG ----- ヌル未検出（ステップ上限）</source>
        <translation>     ----- NGNGNG ----- no null found (step limit)</translation>
    </message>
    <message>
        <source>終了</source>
        <comment>AUTOG.Label4</comment>
        <translation>End</translation>
    </message>
    <message>
        <source>取消</source>
        <comment>MainWindow.KIROKU_CAN</comment>
        <translation>Undo</translation>
    </message>
    <message>
        <source>取消</source>
        <comment>XYMOVE.Command22</comment>
        <translation>Undo</translation>
    </message>
    <message>
        <source>装置を選ぶ</source>
        <translation>Choose a device</translation>
    </message>
    <message>
        <source>z=%1 pix=%2  zone=%3%  r=%4mm  中=%5  左= %6   右= %7   差=%8</source>
        <translation>z=%1 pix=%2  zone=%3%  r=%4mm  C=%5  L= %6   R= %7   D=%8</translation>
    </message>
    <message>
        <source>輝度傾（左側）: %1</source>
        <translation>Lum. slope (left): %1</translation>
    </message>
    <message>
        <source>最大輝度差:%1</source>
        <translation>Max. lum. diff.:%1</translation>
    </message>
    <message>
        <source>中心輝度差:%1</source>
        <translation>Centre lum. diff.:%1</translation>
    </message>
    <message>
        <source>%1の「%2」は使えません。前の値 %3 のままです。</source>
        <translation>%1: "%2" cannot be used. The value stays %3.</translation>
    </message>
    <message>
        <source>%1の「%2」は使えません。</source>
        <translation>%1: "%2" cannot be used.</translation>
    </message>
    <message>
        <source>%1は %2 のままです（-32768～32767 の整数を入力してください）</source>
        <translation>%1 stays at %2 (enter a whole number from -32768 to 32767)</translation>
    </message>
    <message>
        <source>%1のネジピッチ PT%2=%3 は使えません。M3 とします。</source>
        <translation>%1: screw pitch PT%2=%3 cannot be used. M3 is taken.</translation>
    </message>
    <message>
        <source>%1のステップ／回転 STEP%2=%3 は使えません。800 とします。</source>
        <translation>%1: steps/turn STEP%2=%3 cannot be used. 800 is taken.</translation>
    </message>
    <message>
        <source>%1のギア比 GIA%2=%3 は使えません。1 とします。</source>
        <translation>%1: gear ratio GIA%2=%3 cannot be used. 1 is taken.</translation>
    </message>
    <message>
        <source>「%1」に数値を入力して下さい。</source>
        <translation>Enter a number for "%1".</translation>
    </message>
    <message>
        <source>「%1」は1から170までの整数を入力して下さい。</source>
        <translation>Enter a whole number from 1 to 170 for "%1".</translation>
    </message>
    <message>
        <source>「%1」は2147483647以下の数値を入力して下さい。</source>
        <translation>Enter a number of 2147483647 or less for "%1".</translation>
    </message>
    <message>
        <source>「%1」は正の数値を入力して下さい。</source>
        <translation>Enter a positive number for "%1".</translation>
    </message>
    <message>
        <source>「%1」は0以上の整数を入力して下さい。</source>
        <translation>Enter a whole number, 0 or more, for "%1".</translation>
    </message>
    <message>
        <source>データファイルの名前に制御文字（改行、タブなど）は使えません。「%1」のままです。</source>
        <translation>The data file name cannot hold control characters (line breaks, tabs ...). It stays "%1".</translation>
    </message>
    <message>
        <source>データファイルの名前「%1」には設定ファイルに書けない文字があります。今回はこのまま使いますが、次回の起動には前に保存した名前が残ります。</source>
        <translation>The data file name "%1" has characters the settings file cannot hold. It is used this time, but at the next start the name saved before comes back.</translation>
    </message>
    <message>
        <source>「%1」には装置を割り当てられません。COMポートを COM1 ～ COM9 にして下さい。</source>
        <translation>No device can be given to "%1". Name the COM port COM1 to COM9.</translation>
    </message>
    <message>
        <source>%1 を開く権限がありません。</source>
        <translation>No permission to open %1.</translation>
    </message>
    <message>
        <source>グループ「%1」に加わり（sudo usermod -aG %2）、ログインし直して下さい。</source>
        <translation>Join the group "%1" (sudo usermod -aG %2) and log in again.</translation>
    </message>
    <message>
        <source>全径スキャンのファイルを保存できません: %1</source>
        <translation>The full-diameter scan file cannot be saved: %1</translation>
    </message>
    <message>
        <source>出力: %1</source>
        <translation>Output: %1</translation>
    </message>
    <message>
        <source>カメラもステージのポートも見つかりません。
シミュレーターのテスター（シミュレーターの鏡とステージ）で LYRNEX を試しますか？
（あとからは、メニューの「シミュレーターで開始」か lyrnex --demo で始められます）</source>
        <translation>No camera and no stage port were found.
Try LYRNEX on the simulated tester (simulated mirror and stage)?
(Later, start it with "Start with the simulated tester" in the menu or lyrnex --demo.)</translation>
    </message>
    <message>
        <source>シミュレーターを起動できませんでした: </source>
        <translation>The simulator could not be started: </translation>
    </message>
    <message>
        <source>データファイルの名前に制御文字（改行、タブなど）は使えません。「</source>
        <translation>The data file name cannot hold control characters (line breaks, tabs ...). It stays "</translation>
    </message>
    <message>
        <source>」には設定ファイルに書けない文字があります。今回はこのまま使いますが、次回の起動には前に保存した名前が残ります。</source>
        <translation>" has characters the settings file cannot hold. It is used this time, but at the next start the name saved before comes back.</translation>
    </message>
    <message>
        <source>保存しました: </source>
        <translation>Saved: </translation>
    </message>
    <message>
        <source> 画像No.「%1」はファイル名に使えません（「/」を含む文字は使えません）。画像は保存していません。</source>
        <translation> The image No. "%1" cannot be used in a file name (no "/"). The image was not saved.</translation>
    </message>
    <message>
        <source> 種類「%1」はファイル名に使えません（「/」を含む文字と「.」「..」は使えません）。画像は保存していません。</source>
        <translation> The kind "%1" cannot be used in a file name (no "/", and not "." or ".."). The image was not saved.</translation>
    </message>
    <message>
        <source> 画像ファイルを書き込めませんでした（フォルダに書き込めないか、ディスクが一杯です）。画像は保存していません。
%1</source>
        <translation> The image file could not be written (the folder is not writable or the disk is full). The image was not saved.
%1</translation>
    </message>
    <message>
        <source> レポートを書き込めませんでした。データ格納のフォルダを確かめてください。</source>
        <translation> The report could not be written. Check the data folder.</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>ストレール比</source>
        <translation>Strehl ratio</translation>
    </message>
    <message>
        <source>メモ</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>波面誤差 (nm)</source>
        <translation>Wavefront error (nm)</translation>
    </message>
    <message>
        <source>面誤差 (nm)</source>
        <translation>Surface error (nm)</translation>
    </message>
    <message>
        <source>差: </source>
        <translation>Difference: </translation>
    </message>
    <message>
        <source>（注）　表示されている値は、マイコンの値を読み出したものではありません。設定した値は、パソコン側に保存されます。</source>
        <translation>(Note) The values shown are not read back from the controller. The values set are kept on the computer.</translation>
    </message>
    <message>
        <source>Ｙモーター加速データ  (0.02ｍｓ単位のパルス幅）　　 ( 3桁固定、最後はスラッシュ 例）　100/090/080/060/  )    　</source>
        <translation>Y motor acceleration data (pulse width in 0.02 ms)   (3 digits each, a slash after each, e.g. 100/090/080/060/ )</translation>
    </message>
    <message>
        <source>移動時のパルス数が加速データ数の２倍以上の場合、加速・減速を行い、それ以外の場合は、最低速度（先頭の速度）で回転します。</source>
        <translation>When a move has at least twice as many pulses as there are values, the motor speeds up and slows down; otherwise it turns at the minimum speed (the first value).</translation>
    </message>
    <message>
        <source>変更後は、マイコンを一旦リセットしてください。 （ マイコンソフト　Ver2.1以降は、リセットコマンド使用可能）</source>
        <translation>After a change, reset the controller. (Controller software Ver 2.1 or later accepts the reset command.)</translation>
    </message>
    <message>
        <source> ＸＹステージエラー ： 「%1」の応答「%2」がエコーではありません。マイコンが接続されているか、通信速度を確認して下さい。</source>
        <translation> XY stage error: the reply "%2" to "%1" is not its echo. Check that the controller is connected and the speed is right.</translation>
    </message>
    <message>
        <source>」には装置を割り当てられません。COMポートを COM1 ～ COM9 にして下さい。</source>
        <translation>" cannot be given a device. Name the COM port COM1 to COM9.</translation>
    </message>
    <message>
        <source> と書き、sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger を実行し、グループ「dialout」に加わって（sudo usermod -aG dialout </source>
        <translation>, run sudo udevadm control --reload-rules &amp;&amp; sudo udevadm trigger, join the group "dialout" (sudo usermod -aG dialout </translation>
    </message>
    <message>
        <source>シミュレーターを開始できません: </source>
        <translation>The simulator cannot be started: </translation>
    </message>
    <message>
        <source>セッションを開く</source>
        <translation>Open a session</translation>
    </message>
    <message>
        <source>LYRNEX セッション (*.lyrnex.json)</source>
        <translation>LYRNEX session (*.lyrnex.json)</translation>
    </message>
    <message>
        <source>LIST ファイルにも Excel ファイルにも保存していない記録が %1 件あります。記録をクリアしてもいいですか？</source>
        <translation>%1 records are saved neither in a LIST file nor in an Excel file. Clear the records?</translation>
    </message>
    <message>
        <source>LIST ファイルにも Excel ファイルにも保存していない記録が %1 件あります。保存せずに終了してもいいですか？</source>
        <translation>%1 records are saved neither in a LIST file nor in an Excel file. Quit without saving?</translation>
    </message>
    <message>
        <source>読み取り専用のセッションを表示しています。記録・取消・クリア・自動測定はできません。「セッションを閉じる」で測定中の記録に戻ります。</source>
        <translation>A read-only session is shown. Record, Undo, Clear and automatic measurement are not available. "Close the session" returns to the records being measured.</translation>
    </message>
    <message>
        <source> 半径 %1 mm のゾーンの法線が鏡面の手前で光軸と交わりません。記録を確かめてください。</source>
        <translation> The normal of the zone at radius %1 mm does not cross the axis before the mirror. Check the records.</translation>
    </message>
    <message>
        <source>終了していないセッションの記録が見つかりました（記録 %1 件、測定No.%2、%3 から）。この記録を復元しますか？</source>
        <translation>Records of a session that did not end were found (%1 records, measurement No.%2, from %3). Restore them?</translation>
    </message>
    <message>
        <source>見つかった記録を破棄しますか？（「いいえ」: 次回の起動までそのまま残します）</source>
        <translation>Discard the records found? ("No": keep them until the next start)</translation>
    </message>
    <message>
        <source>終了していないセッションの記録を読めません。</source>
        <translation>The records of the session that did not end cannot be read.</translation>
    </message>
    <message>
        <source>セッションファイル '%1' はそのままにします。</source>
        <translation>The session file '%1' is left as it is.</translation>
    </message>
    <message>
        <source>セッションファイルを書き込めません。</source>
        <translation>The session file cannot be written.</translation>
    </message>
    <message>
        <source>メモ（前回の試験からの作業）</source>
        <translation>Note (work since the last test)</translation>
    </message>
    <message>
        <source>　【セッション表示・読み取り専用：%1】</source>
        <translation> [Session view, read-only: %1]</translation>
    </message>
    <message>
        <source>セッションファイルを開けません。</source>
        <translation>The session file cannot be opened.</translation>
    </message>
    <message>
        <source>セッション %1 を読み取り専用で開きました（測定No.%2、%3、記録 %4 件）。
測定中の記録はそのまま残っています。「セッションを閉じる」で戻ります。</source>
        <translation>Session %1 opened read-only (measurement No.%2, %3, %4 records).
The records being measured are kept. "Close the session" returns to them.</translation>
    </message>
    <message>
        <source>セッションファイルを選べません。</source>
        <translation>The session file cannot be chosen.</translation>
    </message>
    <message>
        <source>
メモ: </source>
        <translation>
Note: </translation>
    </message>
    <message>
        <source>wft・rz・CSV出力</source>
        <translation>Export wft, rz, CSV</translation>
    </message>
    <message>
        <source>面精度を .wft・r,z のテキスト・記録の CSV に書き出す</source>
        <translation>Write the figure as a .wft map, an r, z text and the records as CSV</translation>
    </message>
    <message>
        <source>PDFレポート</source>
        <translation>PDF report</translation>
    </message>
    <message>
        <source>面精度 ミリエ・ラクロア</source>
        <translation>Surface figure  Millies-Lacroix</translation>
    </message>
    <message>
        <source>ゾーンの偏差 (mm)</source>
        <translation>Zone deviation (mm)</translation>
    </message>
    <message>
        <source>輝度 (階調) ↑</source>
        <translation>Luminance (levels) ↑</translation>
    </message>
    <message>
        <source>横位置 (ピクセル) →</source>
        <translation>X position (pixels) →</translation>
    </message>
    <message>
        <source>ナイフ位置 (mm)</source>
        <translation>Knife position (mm)</translation>
    </message>
    <message>
        <source>誤差 (mm)</source>
        <translation>Error (mm)</translation>
    </message>
    <message>
        <source>ナイフ位置と誤差 (mm)</source>
        <translation>Knife position and error (mm)</translation>
    </message>
    <message>
        <source>ゾーン (鏡の半径の %)</source>
        <translation>Zone (% of the mirror radius)</translation>
    </message>
    <message>
        <source>%1 文字まで</source>
        <translation>up to %1 characters</translation>
    </message>
    <message>
        <source>&lt;h2&gt;LYRNEX の使い方&lt;/h2&gt;&lt;h3&gt;1. 鏡の中心を合わせる&lt;/h3&gt;&lt;p&gt;画像の下の「横位置」と右の「縦」で鏡の中心に、「サイズ」で鏡の縁に円を合わせます（表示更新 → 鏡境界＆ゾーン位置表示 で円とゾーンの位置が出ます）。&lt;/p&gt;&lt;h3&gt;2. ゾーンを決める&lt;/h3&gt;&lt;p&gt;設定 → 測定ゾーン設定 で鏡の直径、焦点距離、目標の円錐定数、ゾーンの数と位置を入れて「設定」を押します。測るゾーンは「ｿﾞｰﾝ外」「ｿﾞｰﾝ内」で選び、画像の下の輝度グラフにゾーンの左右の点が出ます。&lt;/p&gt;&lt;h3&gt;3. 各ゾーンのヌルを探して記録する&lt;/h3&gt;&lt;p&gt;&lt;b&gt;手で：&lt;/b&gt;ジョグボタンか矢印キーでナイフを動かし、ゾーンの左右の輝度差（「輝度差」、フィルター後は「DF後」）が 0 に近づいて「GO」が出たら「記録」を押します。「ｿﾞｰﾝ内」で次のゾーンへ進み、すべてのゾーンで繰り返します。「取消」は最後の記録を消し、「記録ｸﾘｱ」はすべてを消します。&lt;/p&gt;&lt;p&gt;&lt;b&gt;自動で：&lt;/b&gt;設定 → 自動測定 で移動量と条件を確かめ「自動測定開始」を押すと、各ゾーンのヌルを探して記録します。止めるのは「停止」か主ウィンドウの「MAN」です。&lt;/p&gt;&lt;h3&gt;4. 面精度を読む&lt;/h3&gt;&lt;p&gt;データ保存 → 面精度 で記録から鏡の面精度（波面誤差、P-V、RMS、ストレール比）とその 95 % 区間が出ます。「測定量グラフ」はゾーンごとのナイフ位置と誤差のグラフです。記録は データ保存 の LIST、EXCEL、sixtests で保存します。&lt;/p&gt;&lt;h3&gt;キー&lt;/h3&gt;&lt;table border="1" cellpadding="3" cellspacing="0"&gt;&lt;tr&gt;&lt;td&gt;← →&lt;/td&gt;&lt;td&gt;ナイフを X（光軸と直角）に −、＋ へ動かす&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;↑ ↓&lt;/td&gt;&lt;td&gt;ナイフを Y（光軸に沿って）に −、＋ へ動かす&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;矢印だけ&lt;/td&gt;&lt;td&gt;その軸の前回と同じ量（最初は X 0.001 mm、Y 0.01 mm）&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Ctrl＋矢印&lt;/td&gt;&lt;td&gt;量を 10 倍にして動かす（1 mm まで）&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Alt＋矢印&lt;/td&gt;&lt;td&gt;量を 1/10 にして動かす（X 0.001 mm、Y 0.01 mm まで）&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;キーが効くのは主ウィンドウの上だけで、移動の途中に押されたキーの繰り返しは捨てられます。ジョグボタンと同じく、一方向位置決めが入っていればバックラッシュを取ってから止まります。&lt;/p&gt;&lt;h3&gt;シミュレーター&lt;/h3&gt;&lt;p&gt;カメラもステージもなくても試せます。ソースからは &lt;tt&gt;bash scripts/run.sh&lt;/tt&gt; がステージ制御器のエミュレーターと、200 mm f/5 の放物面鏡を写す模擬カメラ「Simulated mirror」で LYRNEX を始めます。プログラムフォルダーの LYRNEX.ini に [SIMULATOR] 節があれば模擬カメラが使えます。メニュー シミュレータ → 鏡を45°回す で鏡を回せます。&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Using LYRNEX&lt;/h2&gt;&lt;h3&gt;1. Centre the mirror&lt;/h3&gt;&lt;p&gt;With the bars "X" under the image and "Y" on its right, put the circle on the mirror's centre; with "Size", on the mirror's edge (Refresh → Mirror edge and zone marks shows the circle and the zones).&lt;/p&gt;&lt;h3&gt;2. Set the zones&lt;/h3&gt;&lt;p&gt;In Settings → Measuring zones enter the mirror's aperture, focal length, target conic constant, the number and places of the zones, and press "Done". Choose the zone to measure with "Zone out" and "Zone in"; the zone's left and right points show on the luminance graph under the image.&lt;/p&gt;&lt;h3&gt;3. Find and record the null of each zone&lt;/h3&gt;&lt;p&gt;&lt;b&gt;By hand:&lt;/b&gt; move the knife with the jog buttons or the arrow keys until the zone's left-right luminance difference ("Diff", or "Filtered" with the filter) comes near 0 and "GO" shows, then press "Record". Go to the next zone with "Zone in" and repeat for every zone. "Undo" drops the last record, "Clear" drops them all.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Automatically:&lt;/b&gt; check the steps and conditions in Settings → Automatic measurement and press "Start measuring": LYRNEX finds and records the null of each zone. "Stop" or "MAN" in the main window stops it.&lt;/p&gt;&lt;h3&gt;4. Read the figure&lt;/h3&gt;&lt;p&gt;Save data → Surface figure shows the mirror's figure from the records (wavefront error, P-V, RMS, Strehl ratio) with its 95 % intervals. "Meas. graph" plots the knife position and the error of each zone. Save the records with LIST, EXCEL or sixtests in Save data.&lt;/p&gt;&lt;h3&gt;Keys&lt;/h3&gt;&lt;table border="1" cellpadding="3" cellspacing="0"&gt;&lt;tr&gt;&lt;td&gt;← →&lt;/td&gt;&lt;td&gt;move the knife along X (across the optical axis), − and +&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;↑ ↓&lt;/td&gt;&lt;td&gt;move the knife along Y (along the optical axis), − and +&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Arrow alone&lt;/td&gt;&lt;td&gt;the same step as last time on that axis (at first X 0.001 mm, Y 0.01 mm)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Ctrl+arrow&lt;/td&gt;&lt;td&gt;ten times the step (up to 1 mm)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Alt+arrow&lt;/td&gt;&lt;td&gt;a tenth of the step (down to X 0.001 mm, Y 0.01 mm)&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;The keys work over the main window only; repeats of a key held during a move are dropped. As with the jog buttons, with one-direction positioning on the knife takes up the backlash before it stops.&lt;/p&gt;&lt;h3&gt;Simulator&lt;/h3&gt;&lt;p&gt;LYRNEX can be tried without a camera or a stage. From the source, &lt;tt&gt;bash scripts/run.sh&lt;/tt&gt; starts LYRNEX with the stage-controller emulator and the simulated camera "Simulated mirror", which shows a 200 mm f/5 paraboloid. With a [SIMULATOR] section in LYRNEX.ini of the program folder the simulated camera can be used. Simulator → Turn the mirror 45° turns the mirror.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;設定ファイル LYRNEX.ini のキー&lt;/h2&gt;&lt;p&gt;プログラムフォルダーの LYRNEX.ini（シフト JIS）。範囲外の値は範囲の端か既定値として読まれます。[PORTS]（COM1…COM9 とデバイス）と [SIMULATOR] のキーはこの表の外です。&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Keys of the settings file LYRNEX.ini&lt;/h2&gt;&lt;p&gt;LYRNEX.ini in the program folder (Shift JIS). A value out of range is read as the end of the range or as the default. The keys of [PORTS] (COM1…COM9 and devices) and [SIMULATOR] are not in this table.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>節</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>キー</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>既定値</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>範囲</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>&lt;h2&gt;LYRNEX %1&lt;/h2&gt;&lt;p&gt;フーコーテスター（ナイフエッジ試験）の制御と測定&lt;/p&gt;&lt;p&gt;ライセンス: %2&lt;/p&gt;&lt;p&gt;使用中のプログラムフォルダー:&lt;br&gt;&lt;tt&gt;%3&lt;/tt&gt;&lt;/p&gt;</source>
        <translation>&lt;h2&gt;LYRNEX %1&lt;/h2&gt;&lt;p&gt;Control and measurement for a Foucault tester (knife-edge test)&lt;/p&gt;&lt;p&gt;Licence: %2&lt;/p&gt;&lt;p&gt;Program folder in use:&lt;br&gt;&lt;tt&gt;%3&lt;/tt&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>使い方</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>設定ファイルのキー</source>
        <translation>Settings file keys</translation>
    </message>
    <message>
        <source>LYRNEX について</source>
        <translation>About LYRNEX</translation>
    </message>
    <message>
        <source> 履歴のファイルを書き込めませんでした。データ格納のフォルダを確かめてください。</source>
        <translation> The history file could not be written. Check the data folder.</translation>
    </message>
    <message>
        <source>データ格納フォルダ:</source>
        <translation>Data folder:</translation>
    </message>
    <message>
        <source>再読込</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>波面誤差</source>
        <translation>Wavefront error</translation>
    </message>
    <message>
        <source>面誤差</source>
        <translation>Surface error</translation>
    </message>
    <message>
        <source>差:</source>
        <translation>Difference:</translation>
    </message>
    <message>
        <source>r,z 読込</source>
        <translation>Load r,z</translation>
    </message>
    <message>
        <source>一覧CSV保存</source>
        <translation>Save list CSV</translation>
    </message>
    <message>
        <source>重ね描きCSV保存</source>
        <translation>Save overlay CSV</translation>
    </message>
    <message>
        <source>重ね描きPNG保存</source>
        <translation>Save overlay PNG</translation>
    </message>
    <message>
        <source>r, z テキスト (*.txt *.csv *.dat);;すべて (*)</source>
        <translation>r, z text (*.txt *.csv *.dat);;All (*)</translation>
    </message>
    <message>
        <source> %1 の %2 行目: %3</source>
        <translation> %1 line %2: %3</translation>
    </message>
    <message>
        <source>読込: </source>
        <translation>Loaded: </translation>
    </message>
    <message>
        <source>保存を取りやめました。</source>
        <translation>Saving cancelled.</translation>
    </message>
    <message>
        <source>保存: </source>
        <translation>Saved: </translation>
    </message>
    <message>
        <source>ポート</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>セッションを閉じる</source>
        <translation>Close the session</translation>
    </message>
    <message>
        <source>画像の横位置 (ピクセル)</source>
        <translation>X position in the image (pixels)</translation>
    </message>
    <message>
        <source>輝度 (階調)</source>
        <translation>Luminance (levels)</translation>
    </message>
    <message>
        <source>図がまだ描かれていません。</source>
        <translation>Nothing has been plotted yet.</translation>
    </message>
    <message>
        <source>書き込めません。</source>
        <translation>Cannot write.</translation>
    </message>
    <message>
        <source>鏡 φ%1 mm  f %2 mm</source>
        <translation>Mirror φ%1 mm  f %2 mm</translation>
    </message>
    <message>
        <source>%1 を保存できませんでした: %2</source>
        <translation>%1 could not be saved: %2</translation>
    </message>
    <message>
        <source>保存しました: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>PNG で保存</source>
        <translation>Save as PNG</translation>
    </message>
    <message>
        <source>SVG で保存</source>
        <translation>Save as SVG</translation>
    </message>
    <message>
        <source>ウィンドウ</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>ワークスペース（ウィンドウを主ウィンドウに収める）</source>
        <translation>Workspace (windows inside the main window)</translation>
    </message>
    <message>
        <source>独立したウィンドウ（従来の配置）</source>
        <translation>Separate windows (the classic layout)</translation>
    </message>
    <message>
        <source>ワークスペースを最初の配置に戻す</source>
        <translation>Reset the workspace to its first layout</translation>
    </message>
    <message>
        <source>フレーム (50 フレームで一巡) →</source>
        <translation>Frames (a round is 50 frames) →</translation>
    </message>
    <message>
        <source>輝度差 右−左 (階調)</source>
        <translation>Luminance difference right − left (levels)</translation>
    </message>
    <message>
        <source>シミュレーターで開始</source>
        <translation>Start with the simulated tester</translation>
    </message>
    <message>
        <source>面精度をPDFのレポートに書き出す</source>
        <translation>Write the surface figure as a PDF report</translation>
    </message>
    <message>
        <source>データ格納フォルダのセッションを読み直す</source>
        <translation>Read the sessions of the data folder again</translation>
    </message>
    <message>
        <source>r, z のテキストを読んで重ね描きに加える</source>
        <translation>Load an r, z text and add it to the overlay</translation>
    </message>
    <message>
        <source>一覧をCSVで保存する</source>
        <translation>Save the list as CSV</translation>
    </message>
    <message>
        <source>重ね描きをCSVで保存する</source>
        <translation>Save the overlay as CSV</translation>
    </message>
    <message>
        <source>重ね描きをPNGで保存する</source>
        <translation>Save the overlay as PNG</translation>
    </message>
</context>
</TS>
